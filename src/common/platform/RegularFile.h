#pragma once

class QFile;
class QString;

/// Opens `path` for reading (unbuffered) into `file` only when it names a
/// regular file, following links. A FIFO, a device, a socket or a folder is
/// refused without waiting: opening one could block the caller for good (a
/// FIFO without a writer) or act on a device. False when refused or when the
/// file cannot be opened.
/// Threading: any thread.
[[nodiscard]] bool OpenRegularFileForReading(QFile& file, const QString& path);
