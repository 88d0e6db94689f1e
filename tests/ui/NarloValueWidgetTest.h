/*
 * Declares the Qt Test slots for the QML value widget: typed text per format, display, Enter,
 * Escape and right-drag, with one _data slot for the typed-text rows.
 */
#pragma once

#include <QObject>

class cNarloValueWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedText_writesTheCodeOfItsFormat_data();
    void typedText_writesTheCodeOfItsFormat();
    void display_showsTheDriversValueAndUnits();
    void enter_writesTheTypedValueAndShowsItAgain();
    void escape_keepsTheValue();
    void rightDrag_movesTheValue();
};
