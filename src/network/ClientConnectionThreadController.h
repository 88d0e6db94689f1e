#pragma once

#include "network/ConnectionThreadControllerBase.h"
#include "network/NetworkTypes.h"

#include <functional>
#include <string>

class cClientConnectionThreadWorker;

/// The thread of a link this node opens toward a host (low priority).
/// Threading: created by the opener's thread, then lives on the main thread;
/// the attempt's operations are safe on any thread.
class cClientConnectionThreadController : public cConnectionThreadControllerBase {
    Q_OBJECT
public:
    cClientConnectionThreadController(UWORD connectionId, const std::string& host, quint16 tcpPort,
                                      const sNetworkLimits& limits = {});

    /// Blocks the caller until the attempt has ended; no time limit of its own.
    void WaitForConnectionAttempt();
    bool IsConnected() const;
    int GetErrorCode() const;
    bool IsResolved() const;
    /// Asks the link's thread to abort a connection attempt still running.
    void AbortPendingConnectionAttempt();
    /// Runs once on the link's thread as the attempt ends; set before Start.
    void SetAttemptEndedCallback(std::function<void()> callback);

private:
    cClientConnectionThreadWorker& ClientWorker() const;
};
