/*
 * Builds a client link controller around a cClientConnectionThreadWorker for the given host and
 * port, run at low thread priority, and forwards each attempt query and control to that worker.
 * The downcast in ClientWorker holds because the constructor supplies only that worker type.
 */
#include "network/ClientConnectionThreadController.h"

#include "network/ClientConnectionThreadWorker.h"

cClientConnectionThreadController::cClientConnectionThreadController(UWORD connectionId, const std::string& host,
                                                                     quint16 tcpPort, const sNetworkLimits& limits)
    : cConnectionThreadControllerBase(
          QThread::LowPriority, std::make_unique<cClientConnectionThreadWorker>(connectionId, host, tcpPort, limits))
{
}

cClientConnectionThreadWorker& cClientConnectionThreadController::ClientWorker() const
{
    return static_cast<cClientConnectionThreadWorker&>(Worker());
}

void cClientConnectionThreadController::WaitForConnectionAttempt()
{
    ClientWorker().WaitForConnectionAttempt();
}

bool cClientConnectionThreadController::IsConnected() const
{
    return ClientWorker().IsConnected();
}

int cClientConnectionThreadController::GetErrorCode() const
{
    return ClientWorker().GetErrorCode();
}

bool cClientConnectionThreadController::IsResolved() const
{
    return ClientWorker().IsResolved();
}

void cClientConnectionThreadController::AbortPendingConnectionAttempt()
{
    // Emits the worker's signal instead of calling the slot, so the abort goes through the
    // connection the worker makes to itself in its constructor.
    emit ClientWorker().AbortPendingConnectionAttemptRequested();
}

void cClientConnectionThreadController::SetAttemptEndedCallback(std::function<void()> callback)
{
    ClientWorker().SetAttemptEndedCallback(std::move(callback));
}
