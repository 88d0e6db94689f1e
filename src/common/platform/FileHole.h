#pragma once

#include <QtGlobal>

class QFile;

/// Turns `length` bytes of `file` from `offset` into a hole: they read as
/// zero, the file keeps its size, and a mapping of them holds no pages until
/// written. False when the file system cannot do it; the bytes are then
/// unchanged.
/// Threading: any thread; nobody may write the range meanwhile.
[[nodiscard]] bool PunchFileHole(QFile& file, qint64 offset, qint64 length);
