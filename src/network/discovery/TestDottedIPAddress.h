#pragma once

#include "network/discovery/TestDottedIPAddressWorker.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>

#include <string>

/// Tells whether a node answers on the object network's TCP port at a host:
/// connects on a thread of its own, says "BYE" at once when the connection
/// is made, and reports reached or failed; a time-out ends a test that hangs.
/// Threading: lives on the creating thread; GetResult and WaitForResult on
/// any thread; FinishedSignal is emitted on the test's thread.
class cTestDottedIPAddress : public QObject {
    Q_OBJECT
public:
    cTestDottedIPAddress(QObject* parent, std::string host, sTestDottedIPAddressSettings settings = {});
    /// Ends the test's thread and waits for it.
    ~cTestDottedIPAddress() override;

    /// Starts the test on its thread, at the caller's thread priority.
    void Start();
    /// An eTestDottedIPAddressResult.
    int GetResult() const;
    /// Stores the first outcome only; later ones are ignored.
    void SetResult(int result);
    /// Blocks until the test has an outcome.
    void WaitForResult();

signals:
    /// The outcome is known; once per test.
    void FinishedSignal();

private:
    cTestDottedIPAddressWorker* mWorker; // deleted on the test's thread as it ends
    QThread mThread;
    int mResult = TEST_DOTTED_IP_PENDING; // guarded by mResultMutex
    mutable QMutex mResultMutex;
    QWaitCondition mResultCondition;
};
