#pragma once

#include "common/values/ZVCCFormat.h"
#include "kernel/Types.h"

#include <QObject>
#include <QString>
#include <QVariant>

/// How QML shows a parameter code: value and unit texts by format type, the
/// common formats below DERIVED_TYPE and the project formats from there on.
/// Units here are always compressed; interpretValueAndUnits puts the
/// separator between value and unit. QML reaches it as the singleton
/// Interpreter.
/// Threading: GUI thread.
class cQmlValueInterpreterSingleton : public QObject {
    Q_OBJECT

public:
    explicit cQmlValueInterpreterSingleton(QObject* parent = nullptr);

    /// gQmlValueInterpreterSingleton; logs and gives null while it is unset.
    static cQmlValueInterpreterSingleton* Instance();
    /// U+2009 THIN SPACE, the default between value and unit.
    static QString ThinSpace();

    Q_INVOKABLE virtual QString interpretValue(UWORD Value, const QVariant& Type,
                                               cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces);
    Q_INVOKABLE virtual QString interpretUnits(UWORD Value, const QVariant& Type,
                                               cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces);
    Q_INVOKABLE virtual QString interpretValueAndUnits(UWORD Value, const QVariant& Type,
                                                       cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces,
                                                       const QString& Separator = ThinSpace());
    /// As interpretValueAndUnits with the caller's Exponent (the speed of
    /// sound for distances); Value is taken as a UWORD.
    Q_INVOKABLE virtual QString interpretValueAndUnitsWithExponent(int Value, double Exponent, const QVariant& Type,
                                                                   cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces,
                                                                   const QString& Separator = ThinSpace());
};

/// The interpreter QML sees; set by the application object.
extern cQmlValueInterpreterSingleton* gQmlValueInterpreterSingleton;
