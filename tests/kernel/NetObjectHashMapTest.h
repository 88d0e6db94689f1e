/*
 * Declares the name-to-object hash map test slots; hash_usesSignedCharacters_data feeds its rows
 * to hash_usesSignedCharacters.
 */
#pragma once

#include <QObject>

class cNetObjectHashMapTest : public QObject {
    Q_OBJECT
private slots:
    void hash_usesSignedCharacters_data();
    void hash_usesSignedCharacters();
    void insert_duplicateNameRefused();
    void remove_forgetsOnlyThatName();
    void insert_601stNameGrowsTo1601BucketsKeepingAll();
};
