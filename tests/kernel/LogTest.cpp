#include "kernel/LogTest.h"

#include "kernel/Log.h"
#include "support/LogCapture.h"

#include <QTest>

#include <string>
#include <thread>

void cLogTest::logLine_hasPrefixTextAndFileReference_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("expected");
    QTest::newRow("error") << 0 << QStringLiteral("ERROR: Net object name is not unique, Foo\t(file:///src/a.cpp:42:)");
    QTest::newRow("notification") << 1 << QStringLiteral("Notification: Net object name is not unique, Foo\t(file:///src/a.cpp:42:)");
    QTest::newRow("plain") << 2 << QStringLiteral("Net object name is not unique, Foo\t(file:///src/a.cpp:42:)");
}

void cLogTest::logLine_hasPrefixTextAndFileReference()
{
    QFETCH(int, level);
    QFETCH(QString, expected);
    cLogCapture capture;
// One format string is shared by all three levels, so the rows differ only in their prefix.
#define NARLO_TEST_FORMAT "Net object name is not unique, %s"
    switch (level) {
    case 0: LogError("src/a.cpp", 42, "void f()", NARLO_TEST_FORMAT, "Foo"); break;
    case 1: LogNotification("src/a.cpp", 42, "void f()", NARLO_TEST_FORMAT, "Foo"); break;
    default: LogPlain("src/a.cpp", 42, "void f()", NARLO_TEST_FORMAT, "Foo"); break;
    }
#undef NARLO_TEST_FORMAT
    QCOMPARE(capture.Lines(), QStringList{expected});
}

void cLogTest::longText_isCutTo511Characters()
{
    cLogCapture capture;
    const std::string text(600, 'x');
    LogError("f.cpp", 1, "f", "%s", text.c_str());
    // 600 characters go in and 511 are kept before the tab and file reference.
    const QString expected = QStringLiteral("ERROR: ") + QString(511, QLatin1Char('x')) + QStringLiteral("\t(file:///f.cpp:1:)");
    QCOMPARE(capture.Lines(), QStringList{expected});
}

void cLogTest::nullFile_endsAfterFileScheme()
{
    cLogCapture capture;
    LogError(nullptr, 7, "f", "oops");
    // With no file the reference stops right after the scheme, and neither the line number 7 nor
    // the separators appear.
    QCOMPARE(capture.Lines(), QStringList{QStringLiteral("ERROR: oops\t(file:///")});
}

void cLogTest::trace_writesNothing()
{
    cLogCapture capture;
    LOG_TRACE("System Started - %s", "V1.00");
    QVERIFY(capture.Lines().isEmpty());
}

void cLogTest::twoThreads_neverMixLines()
{
    cLogCapture capture;
    constexpr int kLines = 200;
    const std::string a(300, 'a');
    const std::string b(300, 'b');
    auto writer = [](const std::string& text) {
        return std::thread([text] {
            for (int i = 0; i < kLines; ++i) {
                LogError("t.cpp", i, "f", "%s", text.c_str());
            }
        });
    };
    // std::thread: its join is visible to ThreadSanitizer, QThread::wait is not.
    std::thread first = writer(a);
    std::thread second = writer(b);
    first.join();
    second.join();
    const QStringList lines = capture.Lines();
    QCOMPARE(lines.size(), 2 * kLines);
    for (const QString& line : lines) {
        // Skipping the 7-character ERROR prefix, each 300-character body must be all a's or all
        // b's; a mixture would mean two writes shared one line.
        const QString body = line.mid(7, 300);
        QVERIFY2(body == QString::fromStdString(a) || body == QString::fromStdString(b), qPrintable(line));
    }
}
