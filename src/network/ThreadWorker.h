#pragma once

#include <QObject>

/// The object that does a thread's work: it lives on the thread of its
/// cThreadController and is destroyed there when that thread ends.
/// Threading: owner thread.
class cThreadWorker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    /// Runs on the worker's thread as that thread starts.
    virtual void InitOnThread() {}
};
