#pragma once

#include "kernel/Message.h"
#include "kernel/Types.h"

#include <cstddef>
#include <vector>

class cRegistryRouter;

/// One listener of one parameter: the object to tell and the method under
/// which it receives the value.
struct sInformListItem {
    UWORD mConnectionId = INVALID_CONNECTION_ID;
    UWORD mHandle = INVALID_HANDLE;
    UWORD mDestinationMethod = M_INVALID_MESSAGE;
    UBYTE mDataGram = 0;
};

/// One object to tell when this one is deleted, with the number of links it
/// holds on this one.
struct sDeleteListItem {
    UWORD mConnectionId = INVALID_CONNECTION_ID;
    UWORD mHandle = INVALID_HANDLE;
    UWORD mCount = 0;
};

/// Base of every object on the object network: a unique name and a handle from
/// the registry, numbered parameters (parameter n is method PARAMETER_BASE + n)
/// each with an inform list of listeners, and a delete list of the objects to
/// tell when this one goes. Every concrete class calls RemoveFromNetwork first
/// thing in its destructor.
/// Threading: delivery thread under the registry mutex; any other thread holds
/// LockRegistry() around creating, deleting or calling a net object.
class cNetObject {
public:
    /// Listeners one parameter may have, and objects one delete list may
    /// hold. Real lists hold a handful; the bounds keep a peer from growing
    /// them without end (every addition scans its list for a duplicate).
    static constexpr std::size_t kMaxInformListItems = 256;
    static constexpr std::size_t kMaxDeleteListItems = 256;

    /// Registers the object under `name` (at most 63 characters); on the tick
    /// and tock lists as asked.
    cNetObject(const char* name, ZV_NET_DATA_SCALE numberOfParameters, bool actionTick, bool actionTock);
    virtual ~cNetObject();
    cNetObject(const cNetObject&) = delete;
    cNetObject& operator=(const cNetObject&) = delete;

    /// Every message delivered to this object's handle. Derived classes handle
    /// their own methods and pass the rest here.
    virtual void EntrypointMessage(cZVNetMessage& message);
    /// Called on every M_REG_TICK while on the tick list.
    virtual void ActionTick();
    /// Called on every M_REG_TOCK while on the tock list.
    virtual void ActionTock();
    /// A network connection went away: drops every listener and delete-list
    /// entry of that connection.
    virtual void ConnectionLost(UWORD connectionId, bool lostComms);
    /// Sends the current value of parameter sourceMethod to a new listener.
    virtual void UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                                 ZV_NET_DATA_SCALE sourceMethod);

    /// Leaves the registry, tells the delete list M_OBJECT_DELETED and frees the
    /// lists. Safe to call twice; takes the registry mutex itself.
    void RemoveFromNetwork();

    /// False for a parameter out of range, a duplicate listener, or a full
    /// list (logged once until the object loses a listener again).
    bool AddObjectToInformList(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE destinationMethod,
                               ZV_NET_DATA_SCALE sourceMethod, UBYTE DataGram, UBYTE Sync, bool sendDeleteNotice);
    bool RemoveObjectFromInformList(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method,
                                    ZV_NET_DATA_SCALE sourceMethod, bool sendNotice);
    /// Listeners of the parameter with method code `method`; 0 (logged) out of range.
    ZV_NET_DATA_SCALE GetNumberOfInformListItems(ZV_NET_DATA_SCALE method) const;
    /// Passes a parameter message on to that parameter's listeners except its
    /// originator (same handle and connection as the message's source).
    void SendToInformList(cZVNetMessage& message);
    /// Passes a parameter message on only to the listener that sent it.
    void SendToOriginator(cZVNetMessage& message);

    /// The name in the registry's table; null when registration was refused.
    const char* GetName() const { return mName; }
    ZV_NET_DATA_SCALE GetHandle() const { return mHandle; }
    ZV_NET_DATA_SCALE GetNumberOfParameters() const { return mNumberOfParameters; }
    bool IsRegistered() const { return mRegistered; }
    /// Delete-list entries in list order (newest first).
    const std::vector<sDeleteListItem>& GetDeleteList() const { return mDeleteList; }

protected:
    /// Sends the own message {connectionId, destination, method, empty payload}.
    void PostOwnMessage(UWORD connectionId, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method);
    /// The own message with that header and an empty payload, ready to fill.
    cZVNetMessage& PrepareOwnMessage(UWORD connectionId, ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method);
    /// The own message as a notice of parameter `method` for the inform list:
    /// no connection, no destination, an empty payload.
    cZVNetMessage& PrepareNoticeMessage(ZV_NET_DATA_SCALE method);
    /// The name for log lines: "" when the object has none.
    const char* LogName() const { return mName ? mName : ""; }
    /// Logs and answers false when the payload holds fewer than `needed` bytes.
    bool HasPayload(const cZVNetMessage& message, ZV_NET_DATA_SCALE needed) const;

    ZV_NET_DATA_SCALE mNumberOfParameters = 0;
    ZV_NET_DATA_SCALE mHandle = INVALID_HANDLE;
    /// Scratch message for replies and notices; its source is this object's handle.
    cZVNetMessage mOwnMessage;
    /// Scratch message for SendToInformList.
    cZVNetMessage mInformMessage;

private:
    friend class cRegistryRouter;
    /// Called by the registry when it accepts the object.
    void SetRegistration(const char* name, ZV_NET_DATA_SCALE handle);

    /// The inform list of a parameter method, or null when out of range.
    std::vector<sInformListItem>* InformList(ZV_NET_DATA_SCALE method);
    const std::vector<sInformListItem>* InformList(ZV_NET_DATA_SCALE method) const;
    void SendToListeners(cZVNetMessage& message, bool onlyOriginator);
    void AddToDeleteList(UWORD connectionId, ZV_NET_DATA_SCALE handle);
    void RemoveFromDeleteList(UWORD connectionId, ZV_NET_DATA_SCALE handle);
    /// Drops every listener and delete-list entry that matches.
    template <typename tMatch>
    void DropEntries(tMatch matches);
    void HandleAddToInformList(cZVNetMessage& message);
    void HandleRemoveFromInformList(cZVNetMessage& message);
    void AnswerNotImplemented(const cZVNetMessage& message, const char* methodName);
    /// True for the first refusal since a list last lost an entry.
    bool TakeFullListReport();

    const char* mName = nullptr;
    bool mRegistered = false;
    /// One list per parameter, each newest listener first.
    std::vector<std::vector<sInformListItem>> mInformLists;
    /// Newest first.
    std::vector<sDeleteListItem> mDeleteList;
    /// A full list has been reported; cleared when an entry leaves, so each
    /// time a list fills up is logged once, not every refused request.
    bool mFullListReported = false;
};
