#pragma once

#include <QByteArray>

/// The net-object names the editor's back ends build: their own drivers'
/// and those of the device units they link to.
/// Threading: any thread.
namespace nEditorNames {

/// The channel strip unit of `strip` ("Input L"):
/// "InOutFader:<strip> Control Strip Unit".
QByteArray StripUnitName(const char* strip);
/// The output strip unit of `side` ("L" or "R") of panel `panel`: the strip
/// unit name with the panel number right behind "Unit".
QByteArray OutputStripUnitName(const char* side, int panel);
/// An object of panel `panel`: "LMH <panel>: <text> <object>"; an empty text
/// leaves two blanks after the colon.
QByteArray PanelObjectName(int panel, const char* text, const char* object);

} // namespace nEditorNames
