#pragma once

/// The windows' font: League Spartan Bold, carried in the resources as
/// ":Spartan-Bold.ttf". The windows ask for the family "Spartan", but the font
/// names itself "League Spartan", so that name is made to find it.
/// Threading: GUI thread, once the GUI application object exists.

/// Adds the font to the font database and maps "Spartan" to it; false when
/// the font cannot be added (a platform without fonts), and the windows then
/// fall back to Qt's font matching: nothing to report.
bool AddWindowFont();
