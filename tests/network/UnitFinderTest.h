#pragma once

#include <QObject>

/// The find request of a find name.
class cUnitFinderTest : public QObject {
    Q_OBJECT
private slots:
    void request_formFollowsFindName_data();
    void request_formFollowsFindName();
};
