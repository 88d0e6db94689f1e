#pragma once

#include <QObject>

/// The EQ driver shared by a GUI thread and a delivery thread, as in the
/// program: run under ThreadSanitizer, a race on its values is reported.
class cPEQDriverThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void guiWritesAndNetworkValues_shareTheDriverWithoutARace();
};
