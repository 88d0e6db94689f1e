/*
 * Declares a Qt Test class whose private slots run as test functions against a list-box driver.
 * Slots ending in _data supply table rows to the slot of the same name. A fresh kernel fixture is
 * held for each test.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cQtSignalSlotListBoxDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_selectsIndexZeroAndBindsTicked();
    void setCurrentIndex_data();
    void setCurrentIndex();
    void setValue_data();
    void setValue();
    void network_codeSelectsEvenWhenCurrent_data();
    void network_codeSelectsEvenWhenCurrent();
    void delta_movesThePosition_data();
    void delta_movesThePosition();
    void delta_emptyTableDoesNothing();
    void table_clearKeepsValueAndAppendIndexesOn();
    void qmlChange_sentOnNextTick();
    void setNetObjectName_secondNameLoggedKeepsBinding();

private:
    /* Created in init() and reset in cleanup(), so no kernel state carries from one test function
       to the next. */
    std::unique_ptr<cKernelFixture> mKernel;
};
