/*
 * Gives QML the texts for parameter codes through one object published in a global pointer. Each
 * invokable hands its code to Interpret. Types below DERIVED_TYPE go to the common rule and the
 * rest go to the project rule, always with compressed units. The invokables then keep the value,
 * keep the units, or join both around a separator. Only the last invokable takes the exponent from
 * the caller; the others pass a fixed one.
 */
#include "ui/values/QmlValueInterpreterSingleton.h"

#include "kernel/Log.h"
#include "ui/values/ProjectCCFormat.h"

// Null until the application object sets it; Instance logs any read while it is unset.
cQmlValueInterpreterSingleton* gQmlValueInterpreterSingleton = nullptr;

namespace {

// What the first three invokables add to PADDED_GAIN_OFFSET_DB, in 1/256 dB:
// those gains show 20 dB lower, and a distance needs the fourth invokable.
constexpr double kFixedExponent = -5120.0;

cValueUnitStrings Interpret(UWORD value, double exponent, const QVariant& type,
                            cZVCCFormat::eZVCCTypeDecimalPlaces places)
{
    // Not a number: 0, the plain code.
    const int number = type.toInt();
    // A number past the project types, such as 40, still goes to the project rule, which logs it
    // and shows the plain code.
    if (number < cZVCCFormat::DERIVED_TYPE) {
        return cZVCCFormat::InterpretValue(value, exponent, cZVCCFormat::eZVCCType(number), places, true);
    }
    return cProjectCCFormat::InterpretValue(value, exponent, cProjectCCFormat::eProjectCCType(number), places, true);
}

QString Join(const cValueUnitStrings& texts, const QString& separator)
{
    // The separator is added even when the units are empty, as they are for pan and width.
    return QStringLiteral("%1%2%3").arg(texts.GetValue(), separator, texts.GetUnits());
}

} // namespace

cQmlValueInterpreterSingleton::cQmlValueInterpreterSingleton(QObject* parent)
    : QObject(parent)
{
}

cQmlValueInterpreterSingleton* cQmlValueInterpreterSingleton::Instance()
{
    if (!gQmlValueInterpreterSingleton) {
        LOG_ERROR("gQmlValueInterpreterSingleton is null");
    }
    return gQmlValueInterpreterSingleton;
}

QString cQmlValueInterpreterSingleton::ThinSpace()
{
    return QString(QChar(0x2009));
}

QString cQmlValueInterpreterSingleton::interpretValue(UWORD Value, const QVariant& Type,
                                                      cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces)
{
    // Each invokable formats afresh, so calling interpretValue and then interpretUnits runs the
    // rule twice.
    return Interpret(Value, kFixedExponent, Type, DecimalPlaces).GetValue();
}

QString cQmlValueInterpreterSingleton::interpretUnits(UWORD Value, const QVariant& Type,
                                                      cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces)
{
    return Interpret(Value, kFixedExponent, Type, DecimalPlaces).GetUnits();
}

QString cQmlValueInterpreterSingleton::interpretValueAndUnits(UWORD Value, const QVariant& Type,
                                                              cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces,
                                                              const QString& Separator)
{
    return Join(Interpret(Value, kFixedExponent, Type, DecimalPlaces), Separator);
}

QString cQmlValueInterpreterSingleton::interpretValueAndUnitsWithExponent(
    int Value, double Exponent, const QVariant& Type, cZVCCFormat::eZVCCTypeDecimalPlaces DecimalPlaces,
    const QString& Separator)
{
    // Value is narrowed to UWORD by a plain cast, so an int outside its range wraps.
    return Join(Interpret(UWORD(Value), Exponent, Type, DecimalPlaces), Separator);
}
