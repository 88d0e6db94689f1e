#pragma once

#include <QObject>
#include <QString>

/// The translation context of every unit text ("dB", "ms", "°C" ...), shared by
/// the common and the project value formats so a translator meets each unit
/// once.
/// Threading: any thread (no state).
class cValueInterpreterUnitsTr {
    Q_GADGET

public:
    /// The translated unit, after one blank unless `compressUnits`. `text` is
    /// UTF-8.
    static QString Unit(const char* text, const char* disambiguation, bool compressUnits);
};
