#include "app/InstanceGuardTest.h"

#include "app/InstanceGuard.h"

#include <QCoreApplication>
#include <QTest>
#include <QUuid>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A name of its own per test, so parallel test runs and a running program
// never see each other's segments.
QString UniqueName()
{
    return QStringLiteral("NarloTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

void cInstanceGuardTest::firstInstance_isAlone()
{
    cInstanceGuard guard(UniqueName());
    QVERIFY(!guard.IsAnotherInstanceRunning());
}

void cInstanceGuardTest::secondInstance_seesFirst()
{
    const QString name = UniqueName();
    cInstanceGuard first(name);
    QVERIFY(!first.IsAnotherInstanceRunning());
    cInstanceGuard second(name);
    QVERIFY(second.IsAnotherInstanceRunning());
    second.Release();
    // The second instance's check must not have released the first one's segment.
    cInstanceGuard third(name);
    QVERIFY(third.IsAnotherInstanceRunning());
}

void cInstanceGuardTest::staleSegment_isReleased()
{
    const QString name = UniqueName();
    // A child process takes the segment and dies without detaching, as a
    // crashed instance would; the segment outlives it.
    const pid_t child = fork();
    if (child == 0) {
        cInstanceGuard crashed(name);
        _exit(crashed.IsAnotherInstanceRunning() ? 2 : 0);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    cInstanceGuard next(name);
    QVERIFY(!next.IsAnotherInstanceRunning());
}

void cInstanceGuardTest::releasedGuard_letsNextInstanceRun()
{
    const QString name = UniqueName();
    {
        cInstanceGuard first(name);
        QVERIFY(!first.IsAnotherInstanceRunning());
    }
    cInstanceGuard next(name);
    QVERIFY(!next.IsAnotherInstanceRunning());
}
