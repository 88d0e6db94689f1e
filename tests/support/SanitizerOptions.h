#pragma once

class QProcessEnvironment;

/// How the sanitizers look at Qt, for the test programs and for the programs
/// they start. Debian's Qt is built without sanitizers or frame pointers.
///
/// LeakSanitizer: Qt keeps a few things to the end of the process and never
/// frees them: the platform plugin's screen and cursor, the images Qt Quick
/// decodes from files into its pixmap cache (with their converted copies), the
/// scene graph's textures of those images, the pointer device Qt Quick makes
/// for each touch device on its first touch, and the fontconfig configuration
/// the platform's font database loads. Each is suppressed by the one Qt (or
/// fontconfig) function under which it is allocated and under which our code
/// never runs, so a leak of ours is still reported even when Qt calls the code
/// that leaks.
/// Naming a function deep in the stack needs the whole stack: Debian's Qt has
/// no frame pointers, so allocations are unwound with the slow unwinder.
///
/// ThreadSanitizer: Qt's mutexes are futexes it cannot see, so a queued
/// signal's arguments, handed over behind them, would look raced. Calls from
/// Qt's own modules are not checked; our code is, and announces its Qt
/// mutexes through kernel/Locks.h.
/// Threading: any thread.

// Constants, not functions: the sanitizers read them while they start, before
// any instrumented code may run.

/// LeakSanitizer suppressions, one "leak:" line each.
constexpr const char* kQtLeakSuppressions = "leak:QGuiApplicationPrivate::createPlatformIntegration\n"
                                            "leak:QImageReader::read\n"
                                            "leak:QQuickTextureFactory::textureFactoryForImage\n"
                                            "leak:QSGRenderContext::textureForFactory\n"
                                            "leak:QQuickPointerDevice::touchDevice\n"
                                            "leak:FcInitLoadConfigAndFonts\n";
/// AddressSanitizer options: whole allocation stacks, for the suppressions.
constexpr const char* kAddressSanitizerOptions = "fast_unwind_on_malloc=0";
/// ThreadSanitizer options.
constexpr const char* kQtThreadSanitizerOptions = "ignore_noninstrumented_modules=1";

/// For a child program of this build (the loader itself): gives it the same
/// view of Qt through ASAN_OPTIONS and LSAN_OPTIONS, or TSAN_OPTIONS; without
/// a sanitizer it leaves `environment` as it is.
void AddSanitizerOptions(QProcessEnvironment& environment);
