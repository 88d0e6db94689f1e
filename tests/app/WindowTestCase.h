#pragma once

#include <QString>

class QObject;
class cSavesDialogBackend;

/// What every window test sets up once, as the program does before it loads
/// a window: the program's organisation and application names (the file
/// dialogs keep their settings under them) in Qt's test mode, so nothing
/// lands in the user's own settings; the QML types; the window font.
/// False when the font cannot be added.
/// Threading: GUI thread, before any engine is made.
bool PrepareWindowTestCase();

/// Saves the device model's settings to `path` through `saves` and waits up
/// to `waitMs` for its answer: whether the save succeeded.
/// Threading: GUI thread, with a delivery thread running.
bool SaveThroughBackend(cSavesDialogBackend& saves, const QString& path, int waitMs);

/// Chooses `path` in the open file dialog `dialog` and accepts it, as the
/// dialog's own OK button does (the chosen file replaces the last): false
/// when the dialog is missing or not open, or refuses the file.
/// Threading: GUI thread.
bool ChooseInFileDialog(QObject* dialog, const QString& path);
