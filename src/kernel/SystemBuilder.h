#pragma once

#include "kernel/ConnectionLostPolicy.h"
#include "kernel/Locks.h"
#include "kernel/ParameterLinkingCommand.h"
#include "kernel/SeekObject.h"

#include <deque>
#include <vector>

enum eSystemBuilderState {
    SYSTEM_BUILDER_IDLE = 0,
    SYSTEM_BUILDER_FINDING_SOURCE = 1,
    SYSTEM_BUILDER_FINDING_DESTINATION = 2
};

enum eSystemBuilderEvent {
    EVENT_OBJECT_FOUND = 0,
    EVENT_OBJECT_NOT_FOUND = 1,
    EVENT_NEXT_LINK = 2
};

enum eSystemBuilderAction {
    ACTION_NONE = 0,
    ACTION_ERROR = 1,
    ACTION_FIND_SOURCE = 2,
    ACTION_SOURCE_FOUND = 3,
    ACTION_FIND_DESTINATION = 4,
    ACTION_DESTINATION_FOUND = 5
};

/// The name of a lost connection, recorded while its link commands are dropped.
struct sLostConnectionName {
    char name[64] = {};
    /// 750 when the loss came from lost communications, else 0.
    UWORD value = 0;
};

/// Links parameters of named objects: queues link commands and works through
/// them one at a time, finding the source and then the destination by name and
/// sending M_OBJECT_ADD_TO_INFORM_LIST (or M_OBJECT_REMOVE_FROM_INFORM_LIST) to
/// them. A link to an object that does not exist yet is searched for again on
/// every tick until it exists.
/// Lock order: the registry mutex, then the builder mutex (every entry point
/// takes both in that order).
/// Threading: any thread; guarded by the registry mutex and mBuilderMutex.
class cSystemBuilder : public cSeekObject {
public:
    cSystemBuilder(const char* name, ZV_NET_DATA_SCALE numberOfParameters, UWORD cacheSize, int connectionLostAction,
                   cConnectionLostPolicy* policy);
    ~cSystemBuilder() override;

    /// Queues a copy of the command with its Bidirect replaced by the argument;
    /// a command whose paths do not fit their fields is refused (logged).
    void AddLinkCommandToList(const sParameterLinkingCommand& command, bool Bidirect);
    void ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, ZV_NET_DATA_SCALE handle);
    void ObjectFound(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle) override;
    void ObjectNotFound(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle, bool fromConnectionLoss);
    /// Logs the paths and flags of the command at the head of the queue.
    void ReportCurrentLinkAsAnError();
    /// Drops every queued command and returns to idle.
    void ClearLinkCommands();
    void ConnectionLost(UWORD connectionId, bool lostComms) override;
    void EntrypointMessage(cZVNetMessage& message) override;
    /// Repeats a search that found nothing, at most once per tick.
    void ActionTick() override;
    /// A copy of the head command; an empty command when none is queued.
    void GetCurrentLinkCommand(sParameterLinkingCommand& out);

    virtual void SetBusy();
    virtual void ClearBusy();

    bool IsBusy();
    eSystemBuilderState GetState();
    std::size_t GetNumberOfLinkCommands();
    ULONG GetQueuedCount();
    ULONG GetRequestedCount();
    ULONG GetMadeCount();

private:
    /// Takes the registry mutex and then the builder mutex.
    class cBuilderLock {
    public:
        explicit cBuilderLock(cSystemBuilder& builder);
        ~cBuilderLock();
        cBuilderLock(const cBuilderLock&) = delete;
        cBuilderLock& operator=(const cBuilderLock&) = delete;

    private:
        cSystemBuilder& mBuilder;
    };

    void RunAction(eSystemBuilderAction action, UWORD connectionId, ZV_NET_DATA_SCALE handle);
    /// Starts the head command; re-entrant calls are turned into a loop.
    void StartHeadCommand();
    /// Drops the head command for a lost connection; true when it did.
    bool DropHeadIfConnectionLost();
    bool NamesLostConnection(const char* path) const;
    void DropHeadCommand();
    void NextCommand();
    void SendLinkMessages(const sParameterLinkingCommand& command);
    void SendLinkMessage(ZV_NET_DATA_SCALE method, UWORD targetConnection, ZV_NET_DATA_SCALE targetHandle,
                         UWORD listenerConnection, ZV_NET_DATA_SCALE listenerHandle, UWORD listenerMethod,
                         UWORD sourceParameter, bool dataGram, bool sync);

    QRecursiveMutex mBuilderMutex;
    eSystemBuilderState mState = SYSTEM_BUILDER_IDLE;          // guarded by mBuilderMutex
    std::deque<sParameterLinkingCommand> mCommands;            // guarded by mBuilderMutex
    UWORD mSourceConnectionId = INVALID_CONNECTION_ID;         // guarded by mBuilderMutex
    ZV_NET_DATA_SCALE mSourceHandle = INVALID_HANDLE;          // guarded by mBuilderMutex
    UWORD mDestinationConnectionId = INVALID_CONNECTION_ID;    // guarded by mBuilderMutex
    ZV_NET_DATA_SCALE mDestinationHandle = INVALID_HANDLE;     // guarded by mBuilderMutex
    int mConnectionLostAction = CONNECTION_LOST_DROP_AFFECTED_LINKS;
    cConnectionLostPolicy* mPolicy = nullptr;
    bool mNotFoundReported = false;                            // guarded by mBuilderMutex
    bool mBusy = false;                                        // guarded by mBuilderMutex
    bool mRetryPending = false;                                // guarded by mBuilderMutex
    bool mStarting = false;                                    // guarded by mBuilderMutex
    bool mStartPending = false;                                // guarded by mBuilderMutex
    ULONG mGeneration = 0;                                     // guarded by mBuilderMutex
    std::vector<sLostConnectionName> mLostConnectionNames;     // guarded by mBuilderMutex
    ULONG mQueued = 0;                                         // guarded by mBuilderMutex
    ULONG mRequested = 0;                                      // guarded by mBuilderMutex
    ULONG mMade = 0;                                           // guarded by mBuilderMutex
};
