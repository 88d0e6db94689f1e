#include "app/StartupTest.h"

#include "support/BuiltProgram.h"
#include "support/SanitizerOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// Failure bound for each wait on the program, never a pace (sanitizer builds
// start slowly).
constexpr int kWaitMs = 60000;

QString UniqueInstanceSuffix()
{
    return QStringLiteral("-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

QString StorePath(const QString& home)
{
    return home + QStringLiteral("/DI Deroz/NarloGUI-V1.00/AppData/NonVolatile/NonVolatileRamFile");
}

/// One run of the program. Qt's debug output arrives on standard error, the
/// program's log on standard output.
class cLoaderRun {
public:
    cLoaderRun(const QString& home, const QString& instanceSuffix, const QString& qmlImportPath = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        // Windows in memory, as offscreen, but without the screen that Qt's
        // offscreen plugin never frees: a sanitizer build would report it.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.insert(QStringLiteral("NARLO_INSTANCE_SUFFIX"), instanceSuffix);
        environment.insert(QStringLiteral("NARLO_CLOSE_ON_INPUT_END"), QStringLiteral("1"));
        environment.insert(QStringLiteral("NARLO_TCP_PORT"), QStringLiteral("0"));
        environment.remove(QStringLiteral("NARLO_SIM_PORT"));
        AddSanitizerOptions(environment);
        if (!qmlImportPath.isEmpty()) {
            environment.insert(QStringLiteral("QML2_IMPORT_PATH"), qmlImportPath);
        }
        mProcess.setProcessEnvironment(environment);
        mProcess.setReadChannel(QProcess::StandardError);
        mStarted = StartBuiltProgram(mProcess, QStringLiteral(NARLO_LOADER_PATH), QStringList(), kWaitMs);
    }
    ~cLoaderRun()
    {
        // A failed check leaves the program running: close it as usual first,
        // since a killed instance leaves its shared-memory segment behind.
        if (mProcess.state() != QProcess::NotRunning && !Close()) {
            mProcess.kill();
            mProcess.waitForFinished(kWaitMs);
        }
    }
    cLoaderRun(const cLoaderRun&) = delete;
    cLoaderRun& operator=(const cLoaderRun&) = delete;

    /// Waits until standard error holds `text`; false when the program ended first.
    [[nodiscard]] bool WaitForDebugText(const QString& text)
    {
        mError += mProcess.readAllStandardError();
        while (!QString::fromLocal8Bit(mError).contains(text) && mProcess.waitForReadyRead(kWaitMs)) {
            mError += mProcess.readAllStandardError();
        }
        return QString::fromLocal8Bit(mError).contains(text);
    }
    /// Ends the program's input, as closing its window, and waits for its end.
    [[nodiscard]] bool Close()
    {
        mProcess.closeWriteChannel();
        return WaitForEnd();
    }
    [[nodiscard]] bool WaitForEnd()
    {
        const bool ended = mProcess.state() == QProcess::NotRunning || mProcess.waitForFinished(kWaitMs);
        mError += mProcess.readAllStandardError();
        mOutput += mProcess.readAllStandardOutput();
        return mStarted && ended && mProcess.exitStatus() == QProcess::NormalExit;
    }

    bool IsRunning() const { return mProcess.state() == QProcess::Running; }
    int ExitCode() const { return mProcess.exitCode(); }
    QByteArray Log() const { return mOutput; }
    QString DebugText() const { return QString::fromLocal8Bit(mError); }
    QStringList DebugLines() const { return DebugText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

private:
    QProcess mProcess;
    bool mStarted = false;
    QByteArray mError;
    QByteArray mOutput;
};

// What a sanitizer build prints when it finds a fault (UBSan: "runtime error").
bool HasSanitizerReport(const QString& text)
{
    return text.contains(QStringLiteral("Sanitizer")) || text.contains(QStringLiteral("runtime error"));
}

int IndexOfMatch(const QStringList& lines, const QString& pattern)
{
    return lines.indexOf(QRegularExpression(pattern));
}

} // namespace

void cStartupTest::run_shutsDownInOrderWhenClosed()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    cLoaderRun run(home.path(), UniqueInstanceSuffix());
    QVERIFY2(run.WaitForDebugText(QStringLiteral("Booted in: ")), qPrintable(run.DebugText()));
    QCOMPARE(QFileInfo(StorePath(home.path())).size(), qint64(0x200000));

    QVERIFY2(run.Close(), qPrintable(run.DebugText()));

    QCOMPARE(run.ExitCode(), 0);
    QVERIFY2(!HasSanitizerReport(run.DebugText()), qPrintable(run.DebugText()));
    QCOMPARE(run.Log(), QByteArray()); // nothing failed on the way
    const QStringList lines = run.DebugLines();
    const int main = lines.indexOf(QStringLiteral("NarloGUI Main"));
    const int booted = IndexOfMatch(lines, QStringLiteral("^Booted in: \\d+ ms$"));
    QVERIFY2(main >= 0 && booted > main, qPrintable(run.DebugText()));
    QCOMPARE(lines.last(), QStringLiteral("cApplication destroyed"));
}

void cStartupTest::secondInstance_reportsAndExitsWithZero()
{
    QTemporaryDir firstHome;
    QTemporaryDir secondHome;
    QVERIFY(firstHome.isValid() && secondHome.isValid());
    const QString suffix = UniqueInstanceSuffix();
    cLoaderRun first(firstHome.path(), suffix);
    QVERIFY2(first.WaitForDebugText(QStringLiteral("Booted in: ")), qPrintable(first.DebugText()));

    cLoaderRun second(secondHome.path(), suffix);
    QVERIFY2(second.WaitForDebugText(QStringLiteral("An instance of Narlo Loader is already running.")),
             qPrintable(second.DebugText()));
    QVERIFY(second.IsRunning()); // the box waits for the user
    QVERIFY2(second.Close(), qPrintable(second.DebugText()));

    QCOMPARE(second.ExitCode(), 0);
    QVERIFY2(!HasSanitizerReport(second.DebugText()), qPrintable(second.DebugText()));
    QVERIFY(!second.DebugText().contains(QStringLiteral("NarloGUI Main")));
    QVERIFY(!QFileInfo::exists(secondHome.path() + QStringLiteral("/DI Deroz")));
    QVERIFY(first.IsRunning());
    QVERIFY2(first.Close(), qPrintable(first.DebugText()));
    QCOMPARE(first.ExitCode(), 0);
}

void cStartupTest::loaderWindowFails_exitsWithMinusOneAfterShutdown()
{
    // A window module that cannot load, found before Qt's own: the loader
    // window then yields no root object.
    QTemporaryDir home;
    QTemporaryDir modules;
    QVERIFY(home.isValid() && modules.isValid());
    QVERIFY(QDir(modules.path()).mkpath(QStringLiteral("QtQuick/Window.2")));
    QFile qmldir(modules.path() + QStringLiteral("/QtQuick/Window.2/qmldir"));
    QVERIFY(qmldir.open(QIODevice::WriteOnly));
    qmldir.write("module QtQuick.Window\nplugin narlo_missing_plugin\n");
    qmldir.close();

    cLoaderRun run(home.path(), UniqueInstanceSuffix(), modules.path());
    QVERIFY2(run.WaitForEnd(), qPrintable(run.DebugText()));

    QCOMPARE(run.ExitCode(), 255); // -1 as a process exit status
    QVERIFY2(!HasSanitizerReport(run.DebugText()), qPrintable(run.DebugText()));
    QVERIFY(run.DebugText().contains(QStringLiteral("Booted in: ")));
    QCOMPARE(run.DebugLines().last(), QStringLiteral("cApplication destroyed"));
}
