#pragma once

// ThreadSanitizer defaults for the test programs and the test peer programs.
// Include in exactly one source file of each program.
//
// Debian's Qt is not built with ThreadSanitizer, and its mutexes are futexes
// TSan cannot see: a QThread that finished before wait() was called hands its
// end to the waiter invisibly. Qt's own calls into the C library (destroying
// its wait conditions, freeing its thread objects, waking its event
// dispatchers) are therefore not checked; our code is, and announces its Qt
// mutexes through kernel/Locks.h.

#if defined(NARLO_TSAN)
extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}
#endif
