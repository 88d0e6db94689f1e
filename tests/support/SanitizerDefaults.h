#pragma once

// The sanitizers' view of Qt (see SanitizerOptions.h) as the defaults of a
// test program or a test peer program. Include in exactly one source file of
// each program.

#include "support/SanitizerOptions.h"

#if defined(NARLO_TSAN)
extern "C" const char* __tsan_default_options()
{
    return kQtThreadSanitizerOptions;
}
#endif

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return kAddressSanitizerOptions;
}

extern "C" const char* __lsan_default_suppressions()
{
    return kQtLeakSuppressions;
}
#endif
