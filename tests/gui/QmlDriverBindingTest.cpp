#include "gui/QmlDriverBindingTest.h"

#include "gui/DriverTypes.h"
#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtIntegerSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "gui/drivers/QtSignalSlotMeterDriver.h"
#include "kernel/NetObject.h"
#include "support/DeliveryFixture.h"
#include "support/RecordingNetObject.h"
#include "support/WarningRecorder.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitBoundMs = 20000;
constexpr ZV_NET_DATA_SCALE kUnitParameter = 0x1000;

// One QML file with its driver, a linked unit and the delivery thread.
class cBindingFixture {
public:
    explicit cBindingFixture(const QString& file)
        : mUnit(std::make_unique<cRecordingNetObject>("Unit", 1))
    {
        QQmlComponent component(&mEngine, QUrl(file));
        mRoot.reset(component.create());
        if (!mRoot) {
            qWarning("%s", qPrintable(component.errorString()));
        }
    }
    ~cBindingFixture()
    {
        // The delivery thread first: nothing may call a driver that goes.
        mDelivery.Stop();
        mRoot.reset();
        mUnit.reset();
    }
    cBindingFixture(const cBindingFixture&) = delete;
    cBindingFixture& operator=(const cBindingFixture&) = delete;

    bool Loaded() const { return mRoot != nullptr; }
    template <typename tDriver>
    tDriver* Driver() const
    {
        return qobject_cast<tDriver*>(mRoot->property("driver").value<QObject*>());
    }

    /// Makes the links on the test thread, takes the first tick, then starts
    /// the delivery thread.
    void Start()
    {
        mDelivery.Kernel().Pump();
        mDelivery.Kernel().Tick();
        mDriverHandle = HandleOf(Driver<QObject>());
        mDelivery.Start();
    }

    /// Messages the unit received from the driver's net object.
    int SentByDriver(QByteArray* lastPayload = nullptr) const
    {
        int count = 0;
        cDeliveryFixture::Locked([&] {
            for (const cZVNetMessage& message : mUnit->MessagesWith(kUnitParameter)) {
                if (message.mSource == mDriverHandle) {
                    ++count;
                    if (lastPayload) {
                        *lastPayload = PayloadOf(message);
                    }
                }
            }
        });
        return count;
    }

    void WriteFromQml(const QVariant& value)
    {
        QMetaObject::invokeMethod(mRoot.get(), "write", Q_ARG(QVariant, value));
    }

    /// A value as the unit would send it to its listeners.
    void SendFromNetwork(const QByteArray& payload) const
    {
        cKernelFixture::Post(mUnit->GetHandle(), kUnitParameter, payload);
    }

    /// One more tick, and every message it caused delivered, then the QML
    /// notifications it posted.
    [[nodiscard]] bool TickAndSettle()
    {
        cDeliveryFixture::PostTick();
        const bool flushed = mDelivery.Flush(kWaitBoundMs);
        QCoreApplication::processEvents();
        return flushed;
    }

    QObject& Root() const { return *mRoot; }
    QStringList Warnings() const { return mWarnings.Warnings(); }

private:
    static ZV_NET_DATA_SCALE HandleOf(QObject* driver)
    {
        auto* audioDriver = dynamic_cast<cAudioDriver*>(driver);
        return audioDriver && audioDriver->GetAudioObject() ? audioDriver->GetAudioObject()->GetHandle()
                                                            : INVALID_HANDLE;
    }

    cWarningRecorder mWarnings;
    cDeliveryFixture mDelivery;
    std::unique_ptr<cRecordingNetObject> mUnit;
    QQmlEngine mEngine;
    std::unique_ptr<QObject> mRoot;
    ZV_NET_DATA_SCALE mDriverHandle = INVALID_HANDLE;
};

// QML writes `written`; the unit gets `sent` once on the next tick.
void CheckQmlToNetwork(cBindingFixture& fixture, const QVariant& written, const QByteArray& sent)
{
    fixture.WriteFromQml(written);
    cDeliveryFixture::PostTick();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.SentByDriver(), 1, kWaitBoundMs);
    QVERIFY(fixture.TickAndSettle());
    QByteArray payload;
    QCOMPARE(fixture.SentByDriver(&payload), 1);
    QCOMPARE(payload, sent);
}

// The unit sends `payload`; QML shows `shown` once and nothing goes back.
void CheckNetworkToQml(cBindingFixture& fixture, const QByteArray& payload, const QVariant& shown)
{
    QSignalSpy shownChanged(&fixture.Root(), SIGNAL(shownChanged()));
    QVERIFY(shownChanged.isValid());
    const int sentBefore = fixture.SentByDriver();
    fixture.SendFromNetwork(payload);
    QVERIFY(shownChanged.wait(kWaitBoundMs));
    QCOMPARE(fixture.Root().property("shown"), shown);
    QVERIFY(fixture.TickAndSettle());
    QCOMPARE(shownChanged.count(), 1);
    QCOMPARE(fixture.SentByDriver(), sentBefore);
}

} // namespace

void cQmlDriverBindingTest::initTestCase()
{
    RegisterDriverTypes();
}

void cQmlDriverBindingTest::booleanSwitch_eachWayOnceWithoutEcho()
{
    cBindingFixture fixture(QStringLiteral("qrc:/BooleanSwitch.qml"));
    QVERIFY(fixture.Loaded());
    fixture.Driver<cQtBooleanSwitchDriver>()->LinkValueFrom("Unit", kUnitParameter, false, false, true);
    fixture.Start();
    CheckQmlToNetwork(fixture, true, QByteArray(1, '\1'));
    CheckNetworkToQml(fixture, QByteArray(1, '\0'), false);
    QCOMPARE(fixture.Warnings(), QStringList());
}

void cQmlDriverBindingTest::integerSwitch_eachWayOnceWithoutEcho()
{
    cBindingFixture fixture(QStringLiteral("qrc:/IntegerSwitch.qml"));
    QVERIFY(fixture.Loaded());
    fixture.Driver<cQtIntegerSwitchDriver>()->LinkValueFrom("Unit", kUnitParameter, false, false, true);
    fixture.Start();
    CheckQmlToNetwork(fixture, 3, QByteArray(1, '\3'));
    CheckNetworkToQml(fixture, QByteArray(1, '\7'), 7);
    QCOMPARE(fixture.Warnings(), QStringList());
}

void cQmlDriverBindingTest::controller_eachWayOnceWithoutEcho()
{
    cBindingFixture fixture(QStringLiteral("qrc:/Controller.qml"));
    QVERIFY(fixture.Loaded());
    fixture.Driver<cQtSignalSlotContinuousControllerDriver>()->LinkValueFrom("Unit", kUnitParameter, false, true);
    fixture.Start();
    CheckQmlToNetwork(fixture, 0.5, Words({32768}));
    CheckNetworkToQml(fixture, Words({1000}), 1000);
    QCOMPARE(fixture.Warnings(), QStringList());
}

void cQmlDriverBindingTest::meter_readingsAndQmlStepReachEachOther()
{
    cBindingFixture fixture(QStringLiteral("qrc:/Meter.qml"));
    QVERIFY(fixture.Loaded());
    auto* meter = fixture.Driver<cQtSignalSlotMeterDriver>();
    meter->LinkToMeterSource("Unit", kUnitParameter, false);
    fixture.Start();
    // -30 dB taken as it is: half way up the default -60 dB to 0 dB.
    CheckNetworkToQml(fixture, Words({UWORD(GAIN(-7680))}) + QByteArray(1, '\1'), 0.5);
    // A rise of 1 dB per reading, set from QML, is what the delivery thread applies next.
    fixture.WriteFromQml(256);
    CheckNetworkToQml(fixture, Words({0}) + QByteArray(1, '\0'), double(float(-7424 + 15360) / 15360.0f));
    QCOMPARE(meter->gainValue(), GAIN(-7424));
    QCOMPARE(fixture.Warnings(), QStringList());
}
