#pragma once

#include "kernel/Message.h"
#include "kernel/NetObject.h"

#include <QByteArray>

#include <vector>

/// A net object for tests that records every message delivered to it, every
/// tick and tock and every sync request. Framework methods are then handled as
/// by any net object (so it can be either end of a link); a parameter message
/// is passed on to the parameter's other listeners, as a unit does.
/// Threading: as cNetObject; read the records on the delivery thread or after
/// it has stopped.
class cRecordingNetObject : public cNetObject {
public:
    struct sSyncRequest {
        UWORD mConnectionId = 0;
        ZV_NET_DATA_SCALE mHandle = 0;
        ZV_NET_DATA_SCALE mDestinationMethod = 0;
        ZV_NET_DATA_SCALE mSourceMethod = 0;
    };

    explicit cRecordingNetObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters = 0, bool actionTick = false,
                                 bool actionTock = false);
    ~cRecordingNetObject() override;

    void EntrypointMessage(cZVNetMessage& message) override;
    void ActionTick() override { ++mTicks; }
    void ActionTock() override { ++mTocks; }
    void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                         ZV_NET_DATA_SCALE sourceMethod) override;

    /// Posts a message from this object (source = its handle).
    void Send(UWORD connectionId, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method,
              const QByteArray& payload = QByteArray());

    const std::vector<cZVNetMessage>& Messages() const { return mMessages; }
    /// Received messages with that method, oldest first.
    std::vector<cZVNetMessage> MessagesWith(ZV_NET_DATA_SCALE method) const;
    int Count(ZV_NET_DATA_SCALE method) const { return int(MessagesWith(method).size()); }
    const std::vector<sSyncRequest>& SyncRequests() const { return mSyncRequests; }
    int Ticks() const { return mTicks; }
    int Tocks() const { return mTocks; }
    void Clear();

private:
    std::vector<cZVNetMessage> mMessages;
    std::vector<sSyncRequest> mSyncRequests;
    int mTicks = 0;
    int mTocks = 0;
};
