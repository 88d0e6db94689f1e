/*
 * Punches the hole with fallocate and keeps the file's size; no descriptor or any failure gives
 * false.
 */
#include "common/platform/FileHole.h"

#include <QFile>

#include <fcntl.h>

bool PunchFileHole(QFile& file, qint64 offset, qint64 length)
{
    const int descriptor = file.handle();
    return descriptor >= 0 && ::fallocate(descriptor, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, length) == 0;
}
