#include "support/TestMain.h"

#include <QStringList>
#include <QTest>

#include <cstring>

#if defined(NARLO_TSAN)
// Debian's Qt is not built with ThreadSanitizer, and its mutexes are futexes
// TSan cannot see: a QThread that finished before wait() was called hands its
// end to the waiter invisibly. Qt's own calls into the C library (destroying
// its wait conditions, freeing its thread objects) are therefore not checked;
// our code is, and announces its Qt mutexes through kernel/Locks.h.
extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}
#endif

int RunTestClasses(int argc, char* argv[], const std::vector<tTestFactory>& factories)
{
    const char* only = nullptr;
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        args.erase(args.begin() + 1);
    }
    int failures = 0;
    bool ran = false;
    for (const tTestFactory& make : factories) {
        std::unique_ptr<QObject> test = make();
        if (only && std::strcmp(test->metaObject()->className(), only) != 0) {
            continue;
        }
        ran = true;
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    if (!ran) {
        qCritical("No test class named %s", only ? only : "(none)");
        return 1;
    }
    return failures;
}
