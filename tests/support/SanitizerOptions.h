#pragma once

class QProcessEnvironment;

/// How the sanitizers look at Qt, for the test programs and for the programs
/// they start. Debian's Qt is built without sanitizers or frame pointers.
///
/// LeakSanitizer: Qt keeps its offscreen screen, its paint engines and Qt
/// Quick's image cache to the end of the process and never frees them. Those
/// allocation stacks end in Qt's own frames, and only they are suppressed; our
/// allocations keep our frames on top and are still reported.
///
/// ThreadSanitizer: Qt's mutexes are futexes it cannot see, so a queued
/// signal's arguments, handed over behind them, would look raced. Calls from
/// Qt's own modules are not checked; our code is, and announces its Qt
/// mutexes through kernel/Locks.h.
/// Threading: any thread.

// Constants, not functions: the sanitizers read them while they start, before
// any instrumented code may run.

/// LeakSanitizer suppressions, one "leak:" line each.
constexpr const char* kQtLeakSuppressions = "leak:libqoffscreen.so\n"
                                            "leak:libQt5Gui.so\n"
                                            "leak:libQt5Quick.so\n"
                                            "leak:libQt5Svg.so\n"
                                            "leak:QObject::QObject\n"
                                            "leak:QObjectPrivate::addConnection\n"
                                            "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
/// ThreadSanitizer options.
constexpr const char* kQtThreadSanitizerOptions = "ignore_noninstrumented_modules=1";

/// For a child program of this build (the loader itself): gives it the same
/// view of Qt through LSAN_OPTIONS or TSAN_OPTIONS; without a sanitizer it
/// leaves `environment` as it is.
void AddSanitizerOptions(QProcessEnvironment& environment);
