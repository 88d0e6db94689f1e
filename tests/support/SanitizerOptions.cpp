#include "support/SanitizerOptions.h"

#include <QProcessEnvironment>
#include <QTemporaryFile>

void AddSanitizerOptions([[maybe_unused]] QProcessEnvironment& environment)
{
#if defined(__SANITIZE_ADDRESS__)
    // One file for the whole test run, removed when the test program ends.
    static QTemporaryFile file;
    if (!file.isOpen() && file.open()) {
        file.write(kQtLeakSuppressions);
        file.flush();
    }
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("print_suppressions=0:suppressions=") + file.fileName());
#endif
#if defined(NARLO_TSAN)
    environment.insert(QStringLiteral("TSAN_OPTIONS"), QString::fromLatin1(kQtThreadSanitizerOptions));
#endif
}
