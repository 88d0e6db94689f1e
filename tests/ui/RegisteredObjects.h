#pragma once

#include "kernel/Types.h"

#include <QString>
#include <QStringList>

#include <map>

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
/// Asks each of `objects` to tell `watcher` when it is deleted
/// (M_OBJECT_ADD_TO_DELETE_LIST); delivered by the next pump.
void WatchDeletion(const tRegisteredNames& objects, const cNetObject& watcher);
/// The names of those `objects` that announced their deletion (M_OBJECT_DELETED)
/// while `hook` recorded, in the order of their first announcement.
QStringList DeletedObjects(const cRecordingMessageHook& hook, const tRegisteredNames& objects);
