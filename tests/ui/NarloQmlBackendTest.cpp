/*
 * Tests cNarloQmlBackend. It parents its serial-connection and saves-dialog backends and publishes
 * the four editor panels as constant, read-only pointer properties that are null by default and
 * otherwise point, without taking ownership, at the panels passed in. It stores window scales
 * rounded to hundredths, signalling only on a change, and its Shutdown unregisters both backends.
 * Each test builds a cKernelFixture before the backend; cleanup flushes deferred deletions between
 * tests.
 */
#include "ui/NarloQmlBackendTest.h"

#include "kernel/RegistryRouter.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "ui/NarloQmlBackend.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"
#include "ui/editor/LowMidHighPanelBackend.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

// The names registered here must match the type names that the editor-panel data rows compare
// against.
void cNarloQmlBackendTest::initTestCase()
{
    // As the program's registration makes them known.
    qRegisterMetaType<cInOutFaderPanelBackend*>("cInOutFaderPanelBackend*");
    qRegisterMetaType<cLowMidHighPanelBackend*>("cLowMidHighPanelBackend*");
}

void cNarloQmlBackendTest::cleanup()
{
    // The panels' equaliser blocks hand their band lists to deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void cNarloQmlBackendTest::construction_ownsBothBackEnds()
{
    // Declared before the backend, so the fixture is destroyed after it in reverse order.
    cKernelFixture kernel;
    cNarloQmlBackend backend;
    QVERIFY(backend.GetSerialConnectionBackend());
    QVERIFY(backend.GetSavesDialogBackend());
    QCOMPARE(backend.GetSerialConnectionBackend()->parent(), &backend);
    QCOMPARE(backend.GetSavesDialogBackend()->parent(), &backend);
    // Both scales start at 1.0 before any setter is called.
    QCOMPARE(backend.GetWindowHScale(), 1.0);
    QCOMPARE(backend.GetWindowWScale(), 1.0);
}

void cNarloQmlBackendTest::versionAndRevisionString_isTheVersion()
{
    QCOMPARE(cNarloQmlBackend::GetVersionAndRevisionString(), QStringLiteral("V1.00"));
}

void cNarloQmlBackendTest::editorPanelBackends_areConstantAndNull_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("type");
    // The panel column indexes the given array in the publish test: 0 for the faders, then LOW,
    // MID and HIGH.
    QTest::addColumn<int>("panel");
    QTest::newRow("in/out fader panel") << QByteArray("backendInOutFader") << QByteArray("cInOutFaderPanelBackend*")
                                        << 0;
    QTest::newRow("LOW panel") << QByteArray("backendLow") << QByteArray("cLowMidHighPanelBackend*") << 1;
    QTest::newRow("MID panel") << QByteArray("backendMid") << QByteArray("cLowMidHighPanelBackend*") << 2;
    QTest::newRow("HIGH panel") << QByteArray("backendHigh") << QByteArray("cLowMidHighPanelBackend*") << 3;
}

void cNarloQmlBackendTest::editorPanelBackends_areConstantAndNull()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, type);
    cKernelFixture kernel;
    cNarloQmlBackend backend;
    const QMetaObject& meta = cNarloQmlBackend::staticMetaObject;
    const int index = meta.indexOfProperty(name.constData());
    QVERIFY2(index >= 0, name.constData());
    // Constant and not writable, so QML binds to it once and cannot assign to it.
    QVERIFY(meta.property(index).isConstant());
    QVERIFY(!meta.property(index).isWritable());
    QCOMPARE(QByteArray(meta.property(index).typeName()), type);

    const QVariant value = backend.property(name.constData());

    // The property exists and reads as a valid QVariant, but a backend built without panels holds
    // a null pointer in it.
    QVERIFY(value.isValid());
    QCOMPARE(value.value<QObject*>(), nullptr);
}

void cNarloQmlBackendTest::editorPanelBackends_publishThePanelsGiven_data()
{
    // Reuses the same rows; the type column goes unread here.
    editorPanelBackends_areConstantAndNull_data();
}

void cNarloQmlBackendTest::editorPanelBackends_publishThePanelsGiven()
{
    QFETCH(QByteArray, name);
    QFETCH(int, panel);
    cKernelFixture kernel;
    cInOutFaderPanelBackend faders;
    cLowMidHighPanelBackend low(LOW);
    cLowMidHighPanelBackend mid(MID);
    cLowMidHighPanelBackend high(HIGH);
    // The order must match both the data rows' panel indexes and the sEditorPanels order passed to
    // the backend.
    const QObject* const given[] = {&faders, &low, &mid, &high};
    cNarloQmlBackend backend(nullptr, sEditorPanels {&faders, &low, &mid, &high});

    const QVariant value = backend.property(name.constData());

    QCOMPARE(value.value<QObject*>(), given[panel]);
    // Published, not taken over.
    QCOMPARE(given[panel]->parent(), nullptr);
}

void cNarloQmlBackendTest::setWindowScale_roundsToHundredthsAndSignalsAChange_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("notifications");

    // A setter that rounds to the stored value sends no change signal, so the first two rows count
    // zero notifications.
    QTest::newRow("unchanged") << 1.0 << 1.0 << 0;
    QTest::newRow("rounds to the same") << 1.004 << 1.0 << 0;
    // Worked: 300 / 420 is 0.714285..., which rounds to 0.71.
    QTest::newRow("rounds down") << 300.0 / 420.0 << 0.71 << 1;
    // 0.125 is exact in binary, so this is a true tie, and it rounds away from zero to 0.13.
    QTest::newRow("half away from zero") << 0.125 << 0.13 << 1;
    QTest::newRow("negative half away from zero") << -0.125 << -0.13 << 1;
}

void cNarloQmlBackendTest::setWindowScale_roundsToHundredthsAndSignalsAChange()
{
    QFETCH(double, scale);
    QFETCH(double, stored);
    QFETCH(int, notifications);
    cKernelFixture kernel;
    cNarloQmlBackend backend;
    QSignalSpy heightSpy(&backend, &cNarloQmlBackend::windowHScaleChanged);
    QSignalSpy widthSpy(&backend, &cNarloQmlBackend::windowWScaleChanged);

    // Both setters get the same value, and each is watched by its own spy.
    backend.setWindowHScale(scale);
    backend.setWindowWScale(scale);

    QCOMPARE(backend.GetWindowHScale(), stored);
    QCOMPARE(backend.GetWindowWScale(), stored);
    QCOMPARE(heightSpy.count(), notifications);
    QCOMPARE(widthSpy.count(), notifications);
}

void cNarloQmlBackendTest::shutdown_takesBothBackEndsOffTheNetwork()
{
    cKernelFixture kernel;
    // The capture starts before the backend exists, so any message from its destructor is caught.
    cLogCapture log;
    {
        cNarloQmlBackend backend;
        // The kernel is pumped once so the work queued at construction is handled before Shutdown.
        kernel.Pump();
        backend.Shutdown();
        QVERIFY(!backend.GetSerialConnectionBackend()->IsRegistered());
        QVERIFY(!backend.GetSavesDialogBackend()->IsRegistered());
        // A name that is no longer in the registry gives INVALID_HANDLE.
        QCOMPARE(kernel.Registry().FindObjectHandle(cSerialConnectionBackend::kName), INVALID_HANDLE);
        QCOMPARE(kernel.Registry().FindObjectHandle(cSavesDialogBackend::kName), INVALID_HANDLE);
    }
    // Destroyed after Shutdown: nothing left registered, nothing to complain about.
    QVERIFY(!log.Contains(QStringLiteral("should have been unregistered")));
}
