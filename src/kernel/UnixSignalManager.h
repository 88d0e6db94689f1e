#pragma once

#include <QObject>

/// Placeholder for the handling of process signals; created and destroyed with
/// the application base and does nothing else.
/// Threading: GUI thread.
class cUnixSignalManager : public QObject {
    Q_OBJECT
};
