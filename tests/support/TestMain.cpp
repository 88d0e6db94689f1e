#include "support/TestMain.h"

#include "support/SanitizerDefaults.h"

#include <QByteArrayList>
#include <QMetaMethod>
#include <QTest>

#include <cstring>

namespace {

const char* const kSkipOption = "--skip";

/// Whether QTest runs `method` as a test function: a private slot without
/// parameters that is neither a data function nor a fixture hook.
bool IsTestFunction(const QMetaMethod& method)
{
    if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
        || method.parameterCount() != 0) {
        return false;
    }
    const QByteArray name = method.name();
    return !name.endsWith("_data") && name != "initTestCase" && name != "cleanupTestCase" && name != "init"
        && name != "cleanup";
}

/// Moves the functions of "--skip <function>" pairs out of `args`.
QByteArrayList TakeSkipped(std::vector<char*>& args)
{
    QByteArrayList skipped;
    for (auto at = args.begin(); at != args.end();) {
        if (std::strcmp(*at, kSkipOption) == 0 && at + 1 != args.end()) {
            skipped.append(QByteArray(*(at + 1)));
            at = args.erase(at, at + 2);
        } else {
            ++at;
        }
    }
    return skipped;
}

/// The test functions of `test` but the skipped ones, by name.
QByteArrayList FunctionsBut(const QObject& test, const QByteArrayList& skipped)
{
    QByteArrayList functions;
    const QMetaObject* meta = test.metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (IsTestFunction(method) && !skipped.contains(method.name())) {
            functions.append(method.name());
        }
    }
    return functions;
}

} // namespace

int RunTestClasses(int argc, char* argv[], const std::vector<tTestFactory>& factories)
{
    const char* only = nullptr;
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        args.erase(args.begin() + 1);
    }
    const QByteArrayList skipped = TakeSkipped(args);
    int failures = 0;
    bool ran = false;
    for (const tTestFactory& make : factories) {
        std::unique_ptr<QObject> test = make();
        if (only && std::strcmp(test->metaObject()->className(), only) != 0) {
            continue;
        }
        ran = true;
        // Without names QTest would run every function: name the rest instead.
        QByteArrayList functions = skipped.isEmpty() ? QByteArrayList() : FunctionsBut(*test, skipped);
        if (!skipped.isEmpty() && functions.isEmpty()) {
            continue; // every function has an entry of its own
        }
        std::vector<char*> classArgs = args;
        for (QByteArray& function : functions) {
            classArgs.push_back(function.data());
        }
        failures += QTest::qExec(test.get(), int(classArgs.size()), classArgs.data());
    }
    if (!ran) {
        qCritical("No test class named %s", only ? only : "(none)");
        return 1;
    }
    return failures;
}
