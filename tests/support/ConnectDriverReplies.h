#pragma once

#include "kernel/Types.h"

#include <QByteArray>
#include <QList>

/// Replies of the serial connect driver's net object, as the loader's back end
/// receives them. Threading: any thread.

/// A port-list reply: the count, then each name NUL-padded to its 8-byte slot.
QByteArray PortListReply(const QList<QByteArray>& names);
/// A state-and-error reply: the link state, then the error event.
QByteArray StatusReply(UBYTE state, UBYTE error);
