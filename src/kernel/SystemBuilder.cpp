/*
 * Makes parameter links from a queue of link commands, one at a time, using its inherited search.
 * For the head command it finds the source path, then the destination. It then posts add or remove
 * inform-list messages to the source, and also to the destination for a bidirectional link, before
 * moving on. A failed search goes to the command's callback, drops the command, or is retried on
 * the next tick. Public methods take cBuilderLock, and these locks nest: ProcessEvent runs inside
 * callers that already hold it.
 */
#include "kernel/SystemBuilder.h"

#include "kernel/Log.h"
#include "kernel/NetworkBridge.h"
#include "kernel/Syscall.h"

#include <cstring>
#include <string>

namespace {

// One table cell holds the next state and the action to run. Finding-source with object found
// moves to finding-destination with ACTION_SOURCE_FOUND. Finding-destination with not found stays
// put and searches again. The next-link event from any of the three states restarts the source
// search.
struct sTransition {
    eSystemBuilderState mNext;
    eSystemBuilderAction mAction;
};

// Rows: state (the last row for any state outside the three); columns: event.
constexpr sTransition kTransitions[4][3] = {
    {{SYSTEM_BUILDER_IDLE, ACTION_ERROR},
     {SYSTEM_BUILDER_IDLE, ACTION_ERROR},
     {SYSTEM_BUILDER_FINDING_SOURCE, ACTION_FIND_SOURCE}},
    {{SYSTEM_BUILDER_FINDING_DESTINATION, ACTION_SOURCE_FOUND},
     {SYSTEM_BUILDER_FINDING_SOURCE, ACTION_FIND_SOURCE},
     {SYSTEM_BUILDER_FINDING_SOURCE, ACTION_FIND_SOURCE}},
    {{SYSTEM_BUILDER_IDLE, ACTION_DESTINATION_FOUND},
     {SYSTEM_BUILDER_FINDING_DESTINATION, ACTION_FIND_DESTINATION},
     {SYSTEM_BUILDER_FINDING_SOURCE, ACTION_FIND_SOURCE}},
    {{SYSTEM_BUILDER_IDLE, ACTION_NONE}, {SYSTEM_BUILDER_IDLE, ACTION_NONE}, {SYSTEM_BUILDER_IDLE, ACTION_NONE}},
};

// Stored as a lost connection's value when comms were lost, and 0 otherwise.
constexpr UWORD kLostCommsValue = 750;
// Host names are cut to this length, so the copy into sLostConnectionName::name writes at most 64
// bytes, terminator included.
constexpr std::size_t kMaxHostNameLength = 63;

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

/// The host part of a path; empty when the path names a local object.
std::string HostOf(const char* path)
{
    const char* slash = std::strchr(path, '/');
    return slash ? std::string(path, std::size_t(slash - path)) : std::string();
}

} // namespace

cSystemBuilder::cBuilderLock::cBuilderLock(cSystemBuilder& builder)
    : mBuilder(builder)
{
    // The registry lock is taken first, then the builder mutex, and they are released in reverse.
    // Keeping one order everywhere stops two threads each holding one lock while waiting for the
    // other.
    LockRegistry();
    LockMutex(mBuilder.mBuilderMutex);
}

cSystemBuilder::cBuilderLock::~cBuilderLock()
{
    UnlockMutex(mBuilder.mBuilderMutex);
    UnlockRegistry();
}

cSystemBuilder::cSystemBuilder(const char* name, ZV_NET_DATA_SCALE numberOfParameters, UWORD cacheSize,
                               int connectionLostAction, cConnectionLostPolicy* policy)
    // On the tick list only to pace the searches for objects not there yet.
    : cSeekObject(name, numberOfParameters, true, cacheSize)
    , mConnectionLostAction(connectionLostAction)
    , mPolicy(policy)
{
}

cSystemBuilder::~cSystemBuilder()
{
    RemoveFromNetwork();
}

void cSystemBuilder::AddLinkCommandToList(const sParameterLinkingCommand& command, bool Bidirect)
{
    // Checked before locking, so a refused command changes no counters.
    if (!command.PathsFit()) {
        LOG_ERROR("Link command refused: a path is longer than %d characters",
                  int(sParameterLinkingCommand::kPathSize - 1));
        return;
    }
    cBuilderLock lock(*this);
    ++mQueued;
    ++mRequested;
    const bool wasEmpty = mCommands.empty();
    mCommands.push_back(command);
    // The Bidirect argument overrides the command's own flag.
    mCommands.back().Bidirect = Bidirect;
    // A command is already running; NextCommand reaches this one in turn.
    if (!wasEmpty) {
        return;
    }
    // The command stays queued without being started.
    if (mState != SYSTEM_BUILDER_IDLE) {
        LOG_ERROR("Empty linking list but not idle");
        return;
    }
    ClearCacheForConnection(INVALID_CONNECTION_ID);
    SetBusy();
    StartHeadCommand();
}

void cSystemBuilder::StartHeadCommand()
{
    // Dropping a command starts the next one from inside the state machine;
    // a loop here keeps a long run of dropped commands off the stack.
    if (mStarting) {
        // Example: StartHeadCommand runs NEXT_LINK, the head names a lost host, ObjectNotFound
        // drops it and NextCommand calls back in here. The nested call only sets mStartPending,
        // and the outer loop then runs the next event.
        mStartPending = true;
        return;
    }
    mStarting = true;
    do {
        mStartPending = false;
        ProcessEvent(EVENT_NEXT_LINK, INVALID_CONNECTION_ID, INVALID_HANDLE);
    } while (mStartPending && !mCommands.empty());
    mStarting = false;
}

void cSystemBuilder::ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, ZV_NET_DATA_SCALE handle)
{
    cBuilderLock lock(*this);
    // A state outside the three uses the last row: idle, with no action.
    const int row = mState >= SYSTEM_BUILDER_IDLE && mState <= SYSTEM_BUILDER_FINDING_DESTINATION ? int(mState) : 3;
    // State and event values index the table directly; an event out of range is taken as column 0.
    const int column = event >= EVENT_OBJECT_FOUND && event <= EVENT_NEXT_LINK ? int(event) : 0;
    const sTransition transition = kTransitions[row][column];
    // The state is set before the action runs, and the action may change it again, as
    // ACTION_FIND_SOURCE does on an empty queue.
    mState = transition.mNext;
    RunAction(transition.mAction, connectionId, handle);
}

void cSystemBuilder::RunAction(eSystemBuilderAction action, UWORD connectionId, ZV_NET_DATA_SCALE handle)
{
    switch (action) {
    case ACTION_NONE:
        break;
    case ACTION_ERROR:
        LOG_ERROR("ACTION_ERROR");
        break;
    case ACTION_FIND_SOURCE:
        if (mCommands.empty()) {
            mState = SYSTEM_BUILDER_IDLE;
            ClearBusy();
        } else if (!DropHeadIfConnectionLost()) {
            FindObject(mCommands.front().mSourcePath);
        }
        break;
    case ACTION_SOURCE_FOUND:
        mSourceConnectionId = connectionId;
        mSourceHandle = handle;
        // The table has already set finding-destination. HandleReply cleared mSeeking before
        // ObjectFound, so this FindObject is not ignored.
        RunAction(ACTION_FIND_DESTINATION, connectionId, handle);
        break;
    case ACTION_FIND_DESTINATION:
        if (!mCommands.empty() && !DropHeadIfConnectionLost()) {
            FindObject(mCommands.front().mDestinationPath);
        }
        break;
    case ACTION_DESTINATION_FOUND:
        mDestinationConnectionId = connectionId;
        mDestinationHandle = handle;
        if (!mCommands.empty()) {
            // The table has already set idle, so NextCommand's next-link event starts the
            // following head from the first row.
            SendLinkMessages(mCommands.front());
            NextCommand();
        }
        break;
    default:
        LOG_ERROR("Unhandle action in system builder, %d", int(action));
        break;
    }
}

bool cSystemBuilder::NamesLostConnection(const char* path) const
{
    const std::string host = HostOf(path);
    if (host.empty()) {
        return false;
    }
    for (const sLostConnectionName& lost : mLostConnectionNames) {
        // Entries with an empty name never match.
        if (lost.name[0] != '\0' && host == lost.name) {
            return true;
        }
    }
    return false;
}

bool cSystemBuilder::DropHeadIfConnectionLost()
{
    if (mLostConnectionNames.empty() || mCommands.empty()) {
        return false;
    }
    const sParameterLinkingCommand& head = mCommands.front();
    if (!NamesLostConnection(head.mSourcePath) && !NamesLostConnection(head.mDestinationPath)) {
        return false;
    }
    // A reply still on its way for this head is then discarded.
    StopSeeking();
    // Copied because ObjectNotFound may pop the head, which would leave the reference dangling.
    const std::string path = head.mSourcePath;
    ObjectNotFound(path.c_str(), INVALID_CONNECTION_ID, INVALID_HANDLE, true);
    return true;
}

void cSystemBuilder::ObjectFound(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle)
{
    if (handle != INVALID_HANDLE) {
        ProcessEvent(EVENT_OBJECT_FOUND, connectionId, handle);
    } else {
        ObjectNotFound(name, connectionId, INVALID_HANDLE, false);
    }
}

void cSystemBuilder::ObjectNotFound(const char* name, UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                    bool fromConnectionLoss)
{
    cBuilderLock lock(*this);
    if (mCommands.empty()) {
        // From idle this event maps to ACTION_ERROR, which only logs.
        ProcessEvent(EVENT_OBJECT_NOT_FOUND, connectionId, handle);
        return;
    }
    const sParameterLinkingCommand& head = mCommands.front();
    if (head.NotFoundCallback) {
        // Copies: the callback may clear or add commands while it runs.
        sParameterLinkingCommand command = head;
        const sParameterLinkingCommand::tNotFoundCallback callback = head.NotFoundCallback;
        const ULONG generation = mGeneration;
        callback(&command, connectionId, handle);
        // ClearLinkCommands bumps mGeneration. If the callback cleared the queue, the current head
        // may be a newer command, so it is kept.
        if (generation == mGeneration && !mCommands.empty()) {
            DropHeadCommand();
        }
        return;
    }
    // Drops caused by connection loss skip the error report.
    if (fromConnectionLoss) {
        DropHeadCommand();
        return;
    }
    // Reported once per head; NextCommand resets the flag.
    if (!mNotFoundReported) {
        mNotFoundReported = true;
        LOG_ERROR("Can't find = \"%s\"", name ? name : "");
        ReportCurrentLinkAsAnError();
    }
    // A remove command is dropped rather than retried.
    if (head.Remove) {
        DropHeadCommand();
        return;
    }
    // Searched again on the next tick: asking at once would spin the delivery
    // thread for as long as the object does not exist.
    mRetryPending = true;
}

void cSystemBuilder::ActionTick()
{
    cBuilderLock lock(*this);
    // In finding-source the not-found event searches for the source again; in finding-destination
    // only the destination is sought again.
    if (mRetryPending && !IsSeeking() && !mCommands.empty()) {
        mRetryPending = false;
        ProcessEvent(EVENT_OBJECT_NOT_FOUND, INVALID_CONNECTION_ID, INVALID_HANDLE);
    }
}

void cSystemBuilder::DropHeadCommand()
{
    // Set to idle so the next head starts from the idle row. A dropped command is counted as made,
    // like a sent one.
    mState = SYSTEM_BUILDER_IDLE;
    --mQueued;
    ++mMade;
    NextCommand();
}

void cSystemBuilder::NextCommand()
{
    if (!mCommands.empty()) {
        mCommands.pop_front();
    }
    // The per-head flags are reset for the new head.
    mNotFoundReported = false;
    mRetryPending = false;
    if (mCommands.empty()) {
        ClearBusy();
    } else {
        StartHeadCommand();
    }
}

void cSystemBuilder::SendLinkMessage(ZV_NET_DATA_SCALE method, UWORD targetConnection, ZV_NET_DATA_SCALE targetHandle,
                                     UWORD listenerConnection, ZV_NET_DATA_SCALE listenerHandle, UWORD listenerMethod,
                                     UWORD sourceParameter, bool dataGram, bool sync)
{
    // Field widths follow the target connection: a v1 add message is 2+2+2+2+1+1 = 10 bytes and a
    // v2 one is 2+4+4+4+1+1 = 16. Remove messages leave out the two flag bytes.
    const bool v2 = IsConnectionV2(targetConnection);
    mOwnMessage.mConnectionId = targetConnection;
    mOwnMessage.mDestination = targetHandle;
    mOwnMessage.mMethod = method;
    mOwnMessage.SetLength(0);
    mOwnMessage.AppendUWORD(listenerConnection);
    for (const UWORD value : {UWORD(listenerHandle), listenerMethod, sourceParameter}) {
        if (v2) {
            mOwnMessage.AppendULONG(value);
        } else {
            mOwnMessage.AppendUWORD(value);
        }
    }
    if (method == M_OBJECT_ADD_TO_INFORM_LIST) {
        mOwnMessage.AppendUBYTE(dataGram ? 1 : 0);
        mOwnMessage.AppendUBYTE(sync ? 1 : 0);
    }
    // This reuses mOwnMessage, the buffer SendSearch also fills.
    PostZVNetMessage(mOwnMessage);
}

void cSystemBuilder::SendLinkMessages(const sParameterLinkingCommand& command)
{
    const ZV_NET_DATA_SCALE method = command.Remove ? M_OBJECT_REMOVE_FROM_INFORM_LIST : M_OBJECT_ADD_TO_INFORM_LIST;
    // Sent to the source object, naming the destination as listener, with DestParam as its method
    // and SourceParam as the source parameter.
    SendLinkMessage(method, mSourceConnectionId, mSourceHandle, mDestinationConnectionId, mDestinationHandle,
                    command.DestParam, command.SourceParam, command.DataGram, command.Sync);
    // Counted once per command, even when the link is bidirectional.
    --mQueued;
    ++mMade;
    if (command.Bidirect) {
        // The reverse link never asks for sync.
        SendLinkMessage(method, mDestinationConnectionId, mDestinationHandle, mSourceConnectionId, mSourceHandle,
                        command.SourceParam, command.DestParam, command.DataGram, false);
    }
}

void cSystemBuilder::ReportCurrentLinkAsAnError()
{
    cBuilderLock lock(*this);
    if (mCommands.empty()) {
        return;
    }
    const sParameterLinkingCommand& head = mCommands.front();
    LOG_ERROR("mSourcePath = \"%s\", mDestinationPath = \"%s\"", head.mSourcePath, head.mDestinationPath);
    LOG_ERROR("SourceParam: %d,  DestParam: %d,  Remove: %s,  Sync: %s,  Bidirect: %s,  DataGram: %s,",
              head.SourceParam, head.DestParam, TrueFalse(head.Remove), TrueFalse(head.Sync), TrueFalse(head.Bidirect),
              TrueFalse(head.DataGram));
}

void cSystemBuilder::ClearLinkCommands()
{
    cBuilderLock lock(*this);
    mCommands.clear();
    mQueued = 0;
    mState = SYSTEM_BUILDER_IDLE;
    mSourceConnectionId = INVALID_CONNECTION_ID;
    mSourceHandle = INVALID_HANDLE;
    ClearBusy();
    StopSeeking();
    mLostConnectionNames.clear();
    mNotFoundReported = false;
    mRetryPending = false;
    // mRequested and mMade survive a clear. The bump tells a running not-found callback that the
    // queue changed.
    ++mGeneration;
}

void cSystemBuilder::ConnectionLost(UWORD connectionId, bool lostComms)
{
    cBuilderLock lock(*this);
    cSeekObject::ConnectionLost(connectionId, lostComms);
    // Without a policy, the action given to the constructor applies.
    const int action = mPolicy ? mPolicy->GetConnectionLostAction(connectionId, lostComms) : mConnectionLostAction;
    sLostConnectionName lost;
    const std::string host = GetConnectionHostName(connectionId).substr(0, kMaxHostNameLength);
    std::memcpy(lost.name, host.c_str(), host.size() + 1);
    lost.value = lostComms ? kLostCommsValue : 0;
    // The name lives only during this call and is cleared at its end, so later searches are
    // unaffected.
    mLostConnectionNames.push_back(lost);
    if (action == CONNECTION_LOST_DROP_AFFECTED_LINKS) {
        // Each following head is checked the same way as it becomes the head.
        DropHeadIfConnectionLost();
    } else if (action == CONNECTION_LOST_CLEAR_ALL_LINKS) {
        ClearLinkCommands();
    }
    mLostConnectionNames.clear();
}

void cSystemBuilder::EntrypointMessage(cZVNetMessage& message)
{
    cBuilderLock lock(*this);
    // Replies are handled under the builder lock, so ObjectFound and the state machine run locked.
    cSeekObject::EntrypointMessage(message);
}

void cSystemBuilder::GetCurrentLinkCommand(sParameterLinkingCommand& out)
{
    // Reset before locking, so an empty queue yields a default command.
    out = sParameterLinkingCommand();
    cBuilderLock lock(*this);
    if (!mCommands.empty()) {
        out = mCommands.front();
    }
}

void cSystemBuilder::SetBusy()
{
    cBuilderLock lock(*this);
    mBusy = true;
}

void cSystemBuilder::ClearBusy()
{
    cBuilderLock lock(*this);
    mBusy = false;
}

bool cSystemBuilder::IsBusy()
{
    cBuilderLock lock(*this);
    return mBusy;
}

eSystemBuilderState cSystemBuilder::GetState()
{
    cBuilderLock lock(*this);
    return mState;
}

std::size_t cSystemBuilder::GetNumberOfLinkCommands()
{
    cBuilderLock lock(*this);
    return mCommands.size();
}

ULONG cSystemBuilder::GetQueuedCount()
{
    cBuilderLock lock(*this);
    return mQueued;
}

ULONG cSystemBuilder::GetRequestedCount()
{
    cBuilderLock lock(*this);
    return mRequested;
}

ULONG cSystemBuilder::GetMadeCount()
{
    cBuilderLock lock(*this);
    return mMade;
}
