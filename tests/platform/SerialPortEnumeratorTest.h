/*
 * Declares the enumerator test slots: a data-driven identity filter test, order kept by the Narlo
 * filter, and the Qt enumerator's port list.
 */
#pragma once

#include <QObject>

class cSerialPortEnumeratorTest : public QObject {
    Q_OBJECT
private slots:
    void isNarloDevice_acceptsOnlyTheNarloIdentity_data();
    void isNarloDevice_acceptsOnlyTheNarloIdentity();
    void narloPorts_keepsTheSystemOrder();
    void qtEnumerator_listsOnlyTheSystemsPorts();
};
