/*
 * Lists the net objects registered between two marker objects, gives their names in handle order,
 * and records the order in which they report their deletion. RegisteredBetween builds the
 * handle-to-name map that the other two functions read. DeletionOrder first posts delete-list
 * requests and drains the router, and only then runs the given deletion under a message hook.
 */
#include "ui/RegisteredObjects.h"

#include "kernel/NetObject.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "support/KernelFixture.h"
#include "support/RecordingMessageHook.h"

tRegisteredNames RegisteredBetween(const cNetObject& before, const cNetObject& after)
{
    tRegisteredNames objects;
    // Only handles strictly between the markers are checked. With markers at 5 and 9, handles 6, 7
    // and 8 are looked at, and adjacent markers give an empty map.
    for (ZV_NET_DATA_SCALE handle = before.GetHandle() + 1; handle < after.GetHandle(); ++handle) {
        const char* name = gRegistryRouter->GetObjectName(handle);
        // A handle is kept only if its name maps back to that same handle, so a handle whose name
        // resolves to another one is left out.
        if (gRegistryRouter->FindObjectHandle(name) == handle) {
            objects[handle] = QString::fromLatin1(name);
        }
    }
    return objects;
}

QStringList NamesOf(const tRegisteredNames& objects)
{
    QStringList names;
    for (const auto& [handle, name] : objects) {
        names << name;
    }
    return names;
}

QStringList DeletionOrder(const tRegisteredNames& objects, const cNetObject& watcher,
                          const std::function<void()>& deleteNetObjects)
{
    for (const auto& [handle, name] : objects) {
        // Each object is asked, with an empty payload, to put the watcher on its delete list.
        cKernelFixture::Post(handle, M_OBJECT_ADD_TO_DELETE_LIST, QByteArray(), watcher.GetHandle());
    }
    // The requests are delivered before the hook is made, so only messages sent during
    // deleteNetObjects are examined.
    gRegistryRouter->ProcessMessageBuffer();
    cRecordingMessageHook hook;
    deleteNetObjects();
    QStringList names;
    for (const cZVNetMessage& message : hook.mMessages) {
        const auto found = objects.find(message.mSource);
        // Only deletion notices from listed objects count, and each name is recorded once, at its
        // first notice.
        if (message.mMethod == M_OBJECT_DELETED && found != objects.end() && !names.contains(found->second)) {
            names << found->second;
        }
    }
    return names;
}
