/*
 * Declares the list-box back end tests; init and cleanup make and drop a kernel fixture around
 * each test.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cQtListBoxBackendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_rowsShowTheTextsOfTheValues();
    void construction_slopeBoxOfOneRow();
    void setCurrentIndex_selectsTheRowsValueAndSignalsInOrder();
    void setValue_selectsItsRow();
    void deviceValue_inNoRowShowsNoTextWithoutLog();
    void currentDescription_pastTheTextsLoggedAndEmpty();
    void addItem_appendsValueAndText_data();
    void addItem_appendsValueAndText();
    void clear_emptiesTableAndModelButNotTheStringList();
    void linkToParameter_linksBothWays();
    void destruction_takesTheNetObjectOffTheNetwork();

private:
    /* Made anew in init and reset in cleanup. Tests pump it and look names up in its registry. */
    std::unique_ptr<cKernelFixture> mKernel;
};
