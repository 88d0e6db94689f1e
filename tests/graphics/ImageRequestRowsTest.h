#pragma once

#include <QObject>

/// The dispatch table's tests, row by row, and their precedence.
class cImageRequestRowsTest : public QObject {
    Q_OBJECT
private slots:
    void findRow_firstMatchingRowDecides_data();
    void findRow_firstMatchingRowDecides();
};
