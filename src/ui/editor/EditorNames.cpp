/*
 * Builds net-object names by joining fixed text with the caller's pieces; nothing here checks
 * length or uniqueness.
 */
#include "ui/editor/EditorNames.h"

namespace nEditorNames {

QByteArray StripUnitName(const char* strip)
{
    return QByteArray("InOutFader:") + strip + " Control Strip Unit";
}

QByteArray OutputStripUnitName(const char* side, int panel)
{
    return StripUnitName(side) + QByteArray::number(panel);
}

QByteArray PanelObjectName(int panel, const char* text, const char* object)
{
    // PanelObjectName(2, "Left", "PEQ Block") gives "LMH 2: Left PEQ Block".
    return QByteArray("LMH ") + QByteArray::number(panel) + ": " + text + ' ' + object;
}

} // namespace nEditorNames
