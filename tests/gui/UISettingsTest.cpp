/*
 * Checks the UI settings object's defaults and how the static Instance accessor reads the global
 * gUISettings pointer, logging an error and giving null while that pointer is unset.
 */
#include "gui/UISettingsTest.h"

#include "gui/scaling/UISettings.h"
#include "support/LogCapture.h"

#include <QTest>

void cUISettingsTest::cleanup()
{
    // Tests point the global at a stack object, so it is cleared after each test to keep a
    // dangling pointer out of the next one.
    gUISettings = nullptr;
}

void cUISettingsTest::construction_setsBothSwitches()
{
    const cUISettings settings;
    QCOMPARE(settings.parent(), nullptr);
    QCOMPARE(settings.property("enableDisplayAsConnected").toBool(), true);
    QCOMPARE(settings.property("listboxBackGroundColour").value<QColor>(), QColor(0, 0, 0, 255));
}

void cUISettingsTest::instance_unsetLogsAndGivesNull()
{
    cLogCapture log;
    QCOMPARE(cUISettings::Instance(), nullptr);
    QCOMPARE(log.Count(QStringLiteral("ERROR: gUISettings is NULL")), 1);
}

void cUISettingsTest::instance_givesTheGlobal()
{
    cUISettings settings;
    gUISettings = &settings;
    cLogCapture log;
    QCOMPARE(cUISettings::Instance(), &settings);
    QVERIFY(log.Lines().isEmpty());
}
