#include "support/TestMain.h"

#include "support/SanitizerDefaults.h"

#include <QStringList>
#include <QTest>

#include <cstring>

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
