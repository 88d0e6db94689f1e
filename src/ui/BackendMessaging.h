#pragma once

#include "kernel/Types.h"

#include <QByteArray>

class cNetObject;

/// What the loader window's back ends share in talking to the object network:
/// sending one of their parameters to its listeners and linking their
/// parameters to a named peer.
/// Threading: any thread; both take the registry lock themselves.

/// Sends `payload` as parameter method `method` of `object` to the listeners
/// of that parameter. The registry lock is held while the inform list is read,
/// because GUI-thread callers send while the delivery thread may be changing
/// the lists.
void InformListeners(cNetObject& object, ZV_NET_DATA_SCALE method, const QByteArray& payload = QByteArray());

/// Queues a link of parameter method `sourceMethod` of the object named
/// `source` to method `destinationMethod` of the object named `destination`
/// (or, with `remove`, its removal); `sync` asks the source to answer the new
/// listener with its current value, `bidirect` links the way back as well.
void QueueParameterLink(const char* source, ZV_NET_DATA_SCALE sourceMethod, const char* destination,
                        ZV_NET_DATA_SCALE destinationMethod, bool sync, bool remove, bool bidirect);

/// Queues a bidirectional link of parameter method `method` from the object
/// named `source` to the same parameter of the object named `destination`;
/// `sync` asks the source to answer the new listener with its current value.
void QueueBidirectLink(const char* source, const char* destination, ZV_NET_DATA_SCALE method, bool sync);
