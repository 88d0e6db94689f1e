#pragma once

#include <QStringList>

class QProcess;

/// Starts `program`, a program of this build whose path the test was compiled
/// with, and waits up to `waitMs` for it to run. A program that is not there
/// fails loudly: the log names it and says to build it, so a test never just
/// times out, or passes, without the program it needs.
/// Threading: test thread.
[[nodiscard]] bool StartBuiltProgram(QProcess& process, const QString& program, const QStringList& arguments,
                                     int waitMs);
