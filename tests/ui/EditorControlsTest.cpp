/*
 * Drives the editor's QML controls through cControlHost with mouse events and timer triggers, then
 * checks their properties, the driver objects bound to them, and that no warnings were logged.
 * initTestCase and cleanupTestCase bracket every test with StartQmlControls and EndQmlControls,
 * because the controls read the interpreter and theme singletons. Fader tests use sFaderFixture
 * and combo box tests sComboFixture; each builds its host in its constructor, so the control
 * exists before the test's first check. Expected pixel values are worked out from the sizes the
 * fixtures pass in.
 */
#include "ui/EditorControlsTest.h"

#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "gui/drivers/QtSignalSlotMeterDriver.h"
#include "ui/ControlHost.h"

#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

using tController = cQtSignalSlotContinuousControllerDriver;

// Controls receive their driver as a QObject pointer inside the initial property map.
QVariant AsVariant(QObject* object)
{
    return QVariant::fromValue(object);
}

/// Every item below `root` with the object name, in the order they stand.
QList<QQuickItem*> ItemsNamed(QQuickItem* root, const QString& name)
{
    // Depth-first: a match is listed before the matches inside it, and siblings keep their
    // child-item order.
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) {
            found += child;
        }
        found += ItemsNamed(child, name);
    }
    return found;
}

double Property(const QObject* object, const char* name)
{
    return object->property(name).toDouble();
}

// JavaScript's Math.round.
int JsRound(double value)
{
    // floor(value + 0.5) rounds halves upwards: -2.5 gives -2, where std::round gives -3.
    return int(std::floor(value + 0.5));
}

// A fader 40 by 200 at (50, 60), over a controller halfway up.
struct sFaderFixture {
    static constexpr double kWidth = 40;
    static constexpr double kHeight = 200;

    tController driver;
    cControlHost host;
    double start = 0;

    explicit sFaderFixture(bool glow = false)
        : host(QStringLiteral("NarloFader.qml"),
               {{QStringLiteral("driver"), AsVariant(&driver)},
                {QStringLiteral("glowOnTouch"), glow},
                {QStringLiteral("x"), 50},
                {QStringLiteral("y"), 60},
                {QStringLiteral("width"), kWidth},
                {QStringLiteral("height"), kHeight}})
    {
        // start is read back rather than taken as 0.5, so comparisons use the value the driver
        // actually holds.
        driver.SetValue(0.5f);
        start = driver.value();
    }

    // Coordinates are local to the fader and mapped to the scene, so (20, 100) is the middle of
    // the 40 by 200 fader.
    void Press(double x, double y) { QTest::mousePress(host.Window(), Qt::LeftButton, {}, host.Scene({x, y})); }
    void Move(double x, double y) { QTest::mouseMove(host.Window(), host.Scene({x, y})); }
    void Release(double x, double y)
    {
        QTest::mouseRelease(host.Window(), Qt::LeftButton, {}, host.Scene({x, y}));
    }
    // The driver's position after the cap moved up by `pixels`.
    double Raised(double pixels) const { return start + pixels / kHeight; }
};

// Allowed difference between the driver's position and the expected fraction of the height.
constexpr double kPositionTolerance = 1e-4;

} // namespace

void cEditorControlsTest::initTestCase()
{
    StartQmlControls();
}

void cEditorControlsTest::cleanupTestCase()
{
    EndQmlControls();
}

void cEditorControlsTest::toggle_showsItsStateAndFlipsTheDriver_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("on");

    // `on` is what the control shows: `value`, unless `invert` flips it.
    QTest::newRow("on") << true << false << true;
    QTest::newRow("off") << false << false << false;
    QTest::newRow("inverted on shows off") << true << true << false;
    QTest::newRow("inverted off shows on") << false << true << true;
}

void cEditorControlsTest::toggle_showsItsStateAndFlipsTheDriver()
{
    QFETCH(bool, value);
    QFETCH(bool, invert);
    QFETCH(bool, on);
    cQtBooleanSwitchDriver driver;
    driver.setValue(value);
    cControlHost host(QStringLiteral("NarloToggleButton.qml"),
                      {{QStringLiteral("driver"), AsVariant(&driver)},
                       {QStringLiteral("invert"), invert},
                       {QStringLiteral("textOn"), QStringLiteral("IN")},
                       {QStringLiteral("textOff"), QStringLiteral("OUT")},
                       {QStringLiteral("width"), 64},
                       {QStringLiteral("height"), 56}});
    QVERIFY(host.Loaded());
    const QObject* label = host.Find(QStringLiteral("label"));
    // The face image and label follow the shown state, not the raw driver value.
    QCOMPARE(host.Item()->property("source").toUrl(),
             QUrl(on ? QStringLiteral("qrc:/ToggleOn.svg") : QStringLiteral("qrc:/ToggleOff.svg")));
    QCOMPARE(label->property("text").toString(), on ? QStringLiteral("IN") : QStringLiteral("OUT"));
    QCOMPARE(label->property("color").value<QColor>(), on ? QColor(0x39, 0xb5, 0x4a) : QColor(Qt::white));
    // (32, 28) is the centre of the 64 by 56 control.
    host.Click(QPointF(32, 28));
    // The click flips the driver's value whatever the invert setting, and the image switches to
    // the other state.
    QCOMPARE(driver.value(), !value);
    QCOMPARE(host.Item()->property("source").toUrl(),
             QUrl(on ? QStringLiteral("qrc:/ToggleOff.svg") : QStringLiteral("qrc:/ToggleOn.svg")));
    QVERIFY(host.Item()->hasActiveFocus());
    QCOMPARE(host.Warnings(), QStringList());
}

void cEditorControlsTest::fader_followsAVerticalDrag()
{
    sFaderFixture fader;
    QVERIFY(fader.host.Loaded());
    // The press lands at the middle height, where the driver sits at 0.5.
    fader.Press(20, 100);
    fader.Move(20, 50);
    // 50 px up from the press: Raised(50) = 0.5 + 50/200 = 0.75.
    QVERIFY(qAbs(fader.driver.value() - fader.Raised(50)) < kPositionTolerance);
    const QQuickItem* knob = fader.host.Find<QQuickItem>(QStringLiteral("knob"));
    // The knob's centre sits at height minus value times height: 200 - 0.75·200 = 50 at 0.75.
    QCOMPARE(knob->y() + knob->height() / 2, fader.kHeight - double(fader.driver.value()) * fader.kHeight);
    // Past the top it stops there.
    fader.Move(20, -50);
    fader.Release(20, -50);
    // y -50 is 150 px above the press, asking for 0.5 + 0.75; the driver reports the top as
    // network value 65535.
    QCOMPARE(fader.driver.networkValue(), 65535);
    QCOMPARE(fader.host.Warnings(), QStringList());
}

void cEditorControlsTest::fader_sidewaysDragWaitsThenDamps()
{
    // `true` sets glowOnTouch, so the glow item shows while the fader is pressed.
    sFaderFixture fader(true);
    QVERIFY(fader.host.Loaded());
    const QObject* glow = fader.host.Find(QStringLiteral("glow"));
    fader.Press(20, 100);
    QVERIFY(glow->property("visible").toBool());
    // 70 to the side: 50 beyond the free half width, more than the 20 up.
    fader.Move(90, 80);
    // With the sideways distance larger, the driver keeps exactly its starting value.
    QCOMPARE(double(fader.driver.value()), fader.start);
    // 60 up outweighs it; the cap moves by the damped distance.
    fader.Move(90, 40);
    // exp(-50/40) ≈ 0.287 damps the 60 px upward move to about 17.2 px, about 0.086 of the travel.
    const double damping = std::exp(-50.0 / fader.kWidth);
    QVERIFY(qAbs(fader.driver.value() - fader.Raised(60 * damping)) < kPositionTolerance);
    // The glow's opacity equals the damping factor at that point.
    QVERIFY(qAbs(Property(glow, "opacity") - damping) < 1e-6);
    fader.Release(90, 40);
    QVERIFY(!glow->property("visible").toBool());
    QCOMPARE(fader.host.Warnings(), QStringList());
}

void cEditorControlsTest::fader_holdLetsASidewaysDragMove()
{
    sFaderFixture fader;
    QVERIFY(fader.host.Loaded());
    fader.Press(20, 100);
    // 70 px sideways against 5 px up: the sideways distance wins, so the value stays.
    fader.Move(90, 95);
    fader.Release(90, 95);
    QCOMPARE(double(fader.driver.value()), fader.start);

    fader.Press(20, 100);
    // Firing holdTimer counts the press as held, so the same move then applies, damped: 5 px times
    // exp(-50/40) ≈ 1.43 px.
    fader.host.Trigger(QStringLiteral("holdTimer"));
    fader.Move(90, 95);
    fader.Release(90, 95);
    QVERIFY(qAbs(fader.driver.value() - fader.Raised(5 * std::exp(-50.0 / fader.kWidth))) < kPositionTolerance);
    QCOMPARE(fader.host.Warnings(), QStringList());
}

void cEditorControlsTest::fader_twoStillPressesAreADoubleClick()
{
    sFaderFixture fader;
    QVERIFY(fader.host.Loaded());
    QSignalSpy doubleClicked(fader.host.Item(), SIGNAL(doubleClicked()));
    // isValid confirms that the item has a doubleClicked signal, so the count below means
    // something.
    QVERIFY(doubleClicked.isValid());
    fader.host.Click(QPointF(20, 100));
    fader.host.Click(QPointF(20, 100));
    // Two still clicks before doubleClickTimer fires make one double click.
    QCOMPARE(doubleClicked.count(), 1);

    // Too slow: the window closed between the presses.
    fader.host.Click(QPointF(20, 100));
    fader.host.Trigger(QStringLiteral("doubleClickTimer"));
    fader.host.Click(QPointF(20, 100));
    // The second trigger closes the window again, so the drag below starts from a single press.
    fader.host.Trigger(QStringLiteral("doubleClickTimer"));
    QCOMPARE(doubleClicked.count(), 1);

    // A drag between the presses.
    fader.Press(20, 100);
    fader.Move(20, 80);
    fader.Release(20, 80);
    // A click after a drag does not pair with the drag's press.
    fader.host.Click(QPointF(20, 80));
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(fader.host.Warnings(), QStringList());
}

void cEditorControlsTest::meter_coversAboveTheLevel_data()
{
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("cover");

    // The default meter spans -60 dB to 0 dB; the meter is 101 high.
    const auto coverFor = [](int gain) {
        // Mirrors the meter's arithmetic: the gain clamped to -15360..0 becomes a float fraction,
        // and the cover is 101 minus that fraction of 101, rounded as JavaScript does. -7680 gives
        // 0.5, 101 - 50.5 = 50.5, rounded to 51; -3840 gives 0.75 and 25.25, rounded to 25.
        const int clamped = qBound(-15360, gain, 0);
        return JsRound(101 - double(float(clamped + 15360) / 15360.0f) * 101);
    };
    // -32767 clamps to -15360, fraction 0, so all 101 rows are covered.
    QTest::newRow("no reading yet") << -32767 << 101;
    QTest::newRow("-30 dB") << -7680 << coverFor(-7680);
    QTest::newRow("-15 dB") << -3840 << coverFor(-3840);
    QTest::newRow("0 dB") << 0 << 0;
    // 1000 clamps to 0, fraction 1, so nothing is covered.
    QTest::newRow("above the top") << 1000 << 0;
}

void cEditorControlsTest::meter_coversAboveTheLevel()
{
    QFETCH(int, gain);
    QFETCH(int, cover);
    cQtSignalSlotMeterDriver driver;
    cControlHost host(QStringLiteral("NarloMeter.qml"), {{QStringLiteral("driver"), AsVariant(&driver)},
                                                         {QStringLiteral("width"), 12},
                                                         {QStringLiteral("height"), 101}});
    QVERIFY(host.Loaded());
    // Both channels get the same gain, so the single cover height is unambiguous.
    driver.UpdateMeterValues(GAIN(gain), GAIN(gain));
    // The cover's height is the part of the meter above the level.
    QCOMPARE(Property(host.Find(QStringLiteral("cover")), "height"), double(cover));
    QCOMPARE(host.Warnings(), QStringList());
}

void cEditorControlsTest::meteringScale_placesItsLevelsByTheDriver()
{
    constexpr double kHeight = 200;
    // The driver's range runs from -10240 to 4608, a span of 14848 that the positions below divide
    // by.
    cQtSignalSlotMeterDriver driver(nullptr, nullptr, -10240, 4608);
    cControlHost host(QStringLiteral("MeteringScale.qml"),
                      {{QStringLiteral("driver"), AsVariant(&driver)}, {QStringLiteral("height"), kHeight}});
    QVERIFY(host.Loaded());
    // Labels come in tree order, top first: the 10 label leads.
    const QList<QQuickItem*> labels = ItemsNamed(host.Item(), QStringLiteral("scaleLabel"));
    QCOMPARE(labels.size(), 4);
    const QStringList texts {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("-10"), QStringLiteral("-20")};
    const QList<int> gains {2560, 0, -2560, -5120};
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels[i]->property("text").toString(), texts[i]);
        // Computed in float as the control does: gain 0 gives 10240/14848 ≈ 0.690, so the label's
        // centre sits at 200 - 137.9 ≈ 62.1.
        const double position = double(float(qBound(-10240, gains[i], 4608) + 10240) / 14848.0f);
        // Each label is centred on its level, hence the half label height subtracted.
        QCOMPARE(labels[i]->y(), kHeight - position * kHeight - labels[i]->height() / 2);
    }
    QCOMPARE(host.Warnings(), QStringList());
}

void cEditorControlsTest::combiWidget_centresItsValueWidget()
{
    tController driver;
    cControlHost host(QStringLiteral("NarloCombiWidget.qml"), {{QStringLiteral("driver"), AsVariant(&driver)},
                                                               {QStringLiteral("backgroundWidth"), 100},
                                                               {QStringLiteral("backgroundHeight"), 40},
                                                               {QStringLiteral("widgetWidth"), 60},
                                                               {QStringLiteral("widgetHeight"), 20}});
    QVERIFY(host.Loaded());
    const QQuickItem* widget = host.Find<QQuickItem>(QStringLiteral("valueWidget"));
    QCOMPARE(host.Item()->width(), 100.0);
    // Centred: (100 - 60)/2 = 20 across and (40 - 20)/2 = 10 down.
    QCOMPARE(QRectF(widget->x(), widget->y(), widget->width(), widget->height()), QRectF(20, 10, 60, 20));
    // The value widget receives the same driver that was given to the combi widget.
    QCOMPARE(widget->property("driver").value<QObject*>(), &driver);
    QCOMPARE(host.Warnings(), QStringList());
}

namespace {

const QStringList kChoices {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                            QStringLiteral("E")};

struct sComboFixture {
    cControlHost host;

    // By default the five choices sit in two columns, the box 100 by 30 at (20, 20).
    explicit sComboFixture(const QStringList& model = kChoices, int columns = 2, QPointF at = {20, 20})
        : host(QStringLiteral("NarloComboBox.qml"), {{QStringLiteral("model"), model},
                                                     {QStringLiteral("columns"), columns},
                                                     {QStringLiteral("x"), at.x()},
                                                     {QStringLiteral("y"), at.y()},
                                                     {QStringLiteral("width"), 100},
                                                     {QStringLiteral("height"), 30}})
    {
    }

    QObject* Popup() const { return host.Item()->property("popup").value<QObject*>(); }
    QList<QQuickItem*> Choices() const
    {
        return ItemsNamed(Popup()->property("contentItem").value<QQuickItem*>(), QStringLiteral("comboItem"));
    }
    // Popup() is checked first, since before the first opening the box has no popup.
    bool Open() const { return Popup() && Popup()->property("visible").toBool(); }
    void OpenPopup()
    {
        // (20, 15) lies inside the 100 by 30 box; processing events lets the popup open.
        host.Click(QPointF(20, 15));
        QCoreApplication::processEvents();
    }
};

} // namespace

void cEditorControlsTest::comboBox_listsTheLastPartialRow()
{
    sComboFixture combo;
    QVERIFY(combo.host.Loaded());
    QVERIFY(!combo.Popup());
    combo.OpenPopup();
    QVERIFY(combo.Open());
    // Five texts in two columns take three rows, the last holding one.
    QCOMPARE(Property(combo.Popup(), "height"), 90.0);
    QCOMPARE(Property(combo.Popup(), "width"), 200.0);
    const QList<QQuickItem*> choices = combo.Choices();
    QCOMPARE(choices.size(), 5);
    // The fifth choice opens the third row in the first column: (0, 60).
    QCOMPARE(QPointF(choices[4]->x(), choices[4]->y()), QPointF(0, 60));
    QVERIFY(choices[4]->isVisible());
    QCOMPARE(combo.host.Warnings(), QStringList());
}

void cEditorControlsTest::comboBox_clickChoosesAndCloses()
{
    sComboFixture combo;
    QVERIFY(combo.host.Loaded());
    QSignalSpy activated(combo.host.Item(), SIGNAL(activated()));
    QVERIFY(activated.isValid());
    combo.OpenPopup();
    QVERIFY(combo.Open());
    // Clicks inside the fourth choice, "D", at index 3.
    combo.host.Click(QPointF(50, 15), combo.Choices()[3]);
    QCoreApplication::processEvents();
    QCOMPARE(combo.host.Item()->property("currentIndex").toInt(), 3);
    QCOMPARE(combo.host.Item()->property("currentText").toString(), QStringLiteral("D"));
    QCOMPARE(activated.count(), 1);
    QVERIFY(!combo.Open());
    QCOMPARE(combo.host.Warnings(), QStringList());
}

void cEditorControlsTest::comboBox_followsItsSource()
{
    sComboFixture combo;
    QVERIFY(combo.host.Loaded());
    QQuickItem* box = combo.host.Item();
    QSignalSpy bySource(box, SIGNAL(activatedBySource()));
    QVERIFY(bySource.isValid());
    QCOMPARE(box->property("currentText").toString(), QString());
    // Setting the source moves the index and text and emits activatedBySource once.
    box->setProperty("currentIndexSource", 2);
    QCOMPARE(box->property("currentIndex").toInt(), 2);
    QCOMPARE(box->property("currentText").toString(), QStringLiteral("C"));
    QCOMPARE(bySource.count(), 1);
    // A source that arrives at the index already chosen changes nothing.
    box->setProperty("currentIndex", 4);
    box->setProperty("currentIndexSource", 4);
    QCOMPARE(bySource.count(), 1);
    QCOMPARE(combo.host.Warnings(), QStringList());
}

void cEditorControlsTest::comboBox_staysInsideTheWindow()
{
    // 100 by 30 at (350, 260) in a 400 by 300 window: the list of three
    // would hang out below and to the right.
    sComboFixture combo(kChoices.mid(0, 3), 1, QPointF(350, 260));
    QVERIFY(combo.host.Loaded());
    combo.OpenPopup();
    QVERIFY(combo.Open());
    const QQuickItem* list = combo.Popup()->property("contentItem").value<QQuickItem*>();
    // One column of 100 and three rows of 30 make a list 100 by 90, so at (300, 210) its right and
    // bottom edges meet the window's 400 and 300.
    QCOMPARE(list->mapToScene(QPointF(0, 0)), QPointF(300, 210));
    combo.host.Window()->resize(500, 400);
    QCoreApplication::processEvents();
    // Resizing the window closes the open popup.
    QVERIFY(!combo.Open());

    // Thirty rows of 30 do not fit in 300: they shrink, to half their height at most.
    QStringList many;
    for (int i = 0; i < 30; ++i) {
        many += QString::number(i);
    }
    // Thirty choices in one column, at the default position.
    sComboFixture tall(many, 1);
    tall.OpenPopup();
    QVERIFY(tall.Open());
    // Each row shrinks to 15: 30 × 15 = 450, and the second row starts at 15.
    QCOMPARE(Property(tall.Popup(), "height"), 30 * 15.0);
    QCOMPARE(tall.Choices()[1]->y(), 15.0);
    QCOMPARE(combo.host.Warnings() + tall.host.Warnings(), QStringList());
}

void cEditorControlsTest::button_repeatsWhileHeld()
{
    cControlHost host(QStringLiteral("NarloButton.qml"), {{QStringLiteral("text"), QStringLiteral("+")},
                                                          {QStringLiteral("width"), 100},
                                                          {QStringLiteral("height"), 40}});
    QVERIFY(host.Loaded());
    QSignalSpy held(host.Item(), SIGNAL(pressAndHold()));
    QSignalSpy clicked(host.Item(), SIGNAL(clicked()));
    QSignalSpy released(host.Item(), SIGNAL(released()));
    QVERIFY(held.isValid() && clicked.isValid() && released.isValid());
    const QObject* timer = host.Find(QStringLiteral("repeatTimer"));

    QTest::mousePress(host.Window(), Qt::LeftButton, {}, host.Scene({50, 20}));
    // Pressing starts repeatTimer with a first interval of 1000 ms.
    QVERIFY(timer->property("running").toBool());
    QCOMPARE(timer->property("interval").toInt(), 1000);
    host.Trigger(QStringLiteral("repeatTimer"));
    QCOMPARE(held.count(), 1);
    // After the first pressAndHold, the interval drops to 100 ms for the repeats.
    QCOMPARE(timer->property("interval").toInt(), 100);
    host.Trigger(QStringLiteral("repeatTimer"));
    QCOMPARE(held.count(), 2);
    QTest::mouseRelease(host.Window(), Qt::LeftButton, {}, host.Scene({50, 20}));
    QVERIFY(!timer->property("running").toBool());
    QCOMPARE(released.count(), 1);
    // A release after a hold emits released but not clicked.
    QCOMPARE(clicked.count(), 0);

    host.Click(QPointF(50, 20));
    QCOMPARE(clicked.count(), 1);
    // A quick click emits clicked and no further pressAndHold.
    QCOMPARE(held.count(), 2);
    QCOMPARE(host.Warnings(), QStringList());
}

void cEditorControlsTest::button_scalesByTheEditorWindow_data()
{
    QTest::addColumn<QByteArray>("windowProperty");
    QTest::addColumn<double>("scale");

    // globalScale 2 sets the scale outright; without it the scale is the window width over 1024,
    // 512/1024 = 0.5.
    QTest::newRow("the editor's scale") << QByteArray("property real globalScale: 2") << 2.0;
    QTest::newRow("any window: its width over 1024") << QByteArray() << 0.5;
}

void cEditorControlsTest::button_scalesByTheEditorWindow()
{
    QFETCH(QByteArray, windowProperty);
    QFETCH(double, scale);
    // windowProperty is placed in the Window's body; the empty row leaves a blank line, so the
    // window has no globalScale.
    cControlHost host(QByteArray("import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                                 "Window {\n    width: 512; height: 200\n    ")
                      + windowProperty
                      + "\n    NarloButton { objectName: \"control\"; width: 100; height: 40;"
                        " showPopupIndicator: true }\n}\n");
    // On failure the component's errors are printed.
    QVERIFY2(host.Loaded(), qPrintable(host.Warnings().join(QLatin1Char('\n'))));
    // The indicator is 12 and the face radius 4, both multiplied by the scale.
    QCOMPARE(Property(host.Find(QStringLiteral("popupIndicator")), "width"), 12 * scale);
    QCOMPARE(Property(host.Find(QStringLiteral("face")), "radius"), 4 * scale);
    QCOMPARE(host.Warnings(), QStringList());
}
