/*
 * Declares the name cache test slots; they need no kernel fixture, so there is no init or cleanup.
 */
#pragma once

#include <QObject>

class cNameCacheTest : public QObject {
    Q_OBJECT
private slots:
    void find_emptyOrZeroSizedCacheFindsNothing();
    void add_overwritesOldestWhenFull();
    void clear_forgetsOneConnectionOrAll();
    void add_pathTooLongIsNotCached();
};
