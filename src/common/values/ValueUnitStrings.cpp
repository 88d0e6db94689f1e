/*
 * Holds a value text and a units text, and each setter emits its change signal only when given a
 * different text. Copy construction makes a new QObject with no parent. Assignment goes through
 * the setters, so the target keeps its own identity and notifies listeners only of the texts that
 * differ.
 */
#include "common/values/ValueUnitStrings.h"

cValueUnitStrings::cValueUnitStrings(const QString& value, const QStringTr& units)
    : mValue(value)
    , mUnits(units)
{
}

cValueUnitStrings::cValueUnitStrings(const cValueUnitStrings& other)
    : QObject()
    , mValue(other.mValue)
    , mUnits(other.mUnits)
{
}

cValueUnitStrings& cValueUnitStrings::operator=(const cValueUnitStrings& other)
{
    SetValue(other.mValue);
    SetUnits(other.mUnits);
    return *this;
}

void cValueUnitStrings::SetValue(const QString& value)
{
    if (value != mValue) {
        mValue = value;
        emit valueChanged();
    }
}

void cValueUnitStrings::SetUnits(const QStringTr& units)
{
    if (units != mUnits) {
        mUnits = units;
        emit unitsChanged();
    }
}
