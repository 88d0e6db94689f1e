/*
 * Translates unit texts in this class's context through its static meta-object and puts a blank in
 * front of the result unless compressUnits is set.
 */
#include "common/values/ValueInterpreterUnitsTr.h"

QString cValueInterpreterUnitsTr::Unit(const char* text, const char* disambiguation, bool compressUnits)
{
    const QString unit = staticMetaObject.tr(text, disambiguation);
    return compressUnits ? unit : QLatin1Char(' ') + unit;
}
