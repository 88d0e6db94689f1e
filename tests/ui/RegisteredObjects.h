#pragma once

#include "kernel/Types.h"
#include "support/RecordingNetObject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class cNetObject;
class cRecordingMessageHook;

/// Handle to name of registered net objects.
using tRegisteredNames = std::map<ZV_NET_DATA_SCALE, QString>;

/// The objects registered after `before` and before `after`: a fresh
/// registry hands its handles out in order, so their handle order is the
/// order they were made in.
tRegisteredNames RegisteredBetween(const cNetObject& before, const cNetObject& after);
/// The names in handle order.
QStringList NamesOf(const tRegisteredNames& objects);
/// Runs `deleteNetObjects` and returns the names of those `objects` that
/// left the network meanwhile, in the order they went: each is asked first
/// to tell `watcher` of its deletion (delivered on this thread).
QStringList DeletionOrder(const tRegisteredNames& objects, const cNetObject& watcher,
                          const std::function<void()>& deleteNetObjects);

/// A back end made between two marker objects, so that what it registers
/// is known by handle.
/// Threading: test thread.
template <typename tBackend>
struct sMarked {
    template <typename... tArgs>
    explicit sMarked(tArgs&&... args)
        : backend(std::make_unique<tBackend>(std::forward<tArgs>(args)...))
    {
    }

    /// What the back end has registered now.
    tRegisteredNames Registered() const { return RegisteredBetween(before, after); }
    /// DeletionOrder of what it has registered, for its DeleteNetObjects.
    QStringList DeletionOrder() const
    {
        return ::DeletionOrder(Registered(), before, [this] { backend->DeleteNetObjects(); });
    }

    cRecordingNetObject before {"Before"};
    std::unique_ptr<tBackend> backend;
    cRecordingNetObject after {"After"};
};
