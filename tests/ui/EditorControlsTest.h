/*
 * Declares the Qt Test class for the editor's controls: toggles, faders, meters, the metering
 * scale, the combi widget, combo boxes and buttons. QTest runs each private slot as one test.
 */
#pragma once

#include <QObject>

class cEditorControlsTest : public QObject {
    Q_OBJECT
private slots:
    /* initTestCase and cleanupTestCase run once around the whole class, and each slot ending in
       _data fills the rows for the slot of the same name. */
    void initTestCase();
    void cleanupTestCase();
    void toggle_showsItsStateAndFlipsTheDriver_data();
    void toggle_showsItsStateAndFlipsTheDriver();
    void fader_followsAVerticalDrag();
    void fader_sidewaysDragWaitsThenDamps();
    void fader_holdLetsASidewaysDragMove();
    void fader_twoStillPressesAreADoubleClick();
    void meter_coversAboveTheLevel_data();
    void meter_coversAboveTheLevel();
    void meteringScale_placesItsLevelsByTheDriver();
    void combiWidget_centresItsValueWidget();
    void comboBox_listsTheLastPartialRow();
    void comboBox_clickChoosesAndCloses();
    void comboBox_followsItsSource();
    void comboBox_staysInsideTheWindow();
    void button_repeatsWhileHeld();
    void button_scalesByTheEditorWindow_data();
    void button_scalesByTheEditorWindow();
};
