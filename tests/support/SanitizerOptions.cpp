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
    // Ours after the caller's, so they hold where both set one.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QLatin1String(kAddressSanitizerOptions));
#endif
#if defined(NARLO_TSAN)
    environment.insert(QStringLiteral("TSAN_OPTIONS"), QString::fromLatin1(kQtThreadSanitizerOptions));
#endif
}
