/*
 * Builds each outgoing message in the one reused mOwnMessage. Address sets the connection,
 * destination and method, SetByte or SetWord sets the payload, and the message is then either
 * posted to one listener or handed to InformChange for all of them. Each call overwrites the
 * message, so every send must run its own Address and Set steps first.
 */
#include "device/UnitNetObject.h"

#include "kernel/Syscall.h"

void cUnitNetObject::AnswerByte(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method, UBYTE value)
{
    // The answer goes to the asking connection and handle under the method the caller passes in.
    Address(connectionId, handle, method);
    SetByte(value);
    PostZVNetMessage(mOwnMessage);
}

void cUnitNetObject::AnswerWord(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method, UWORD value)
{
    Address(connectionId, handle, method);
    SetWord(value);
    PostZVNetMessage(mOwnMessage);
}

void cUnitNetObject::InformByte(ZV_NET_DATA_SCALE parameter, UBYTE value)
{
    // From no connection and to no one: every listener counts as another party.
    Address(INVALID_CONNECTION_ID, INVALID_HANDLE, parameter);
    SetByte(value);
    InformChange(mOwnMessage);
}

void cUnitNetObject::InformWord(ZV_NET_DATA_SCALE parameter, UWORD value)
{
    Address(INVALID_CONNECTION_ID, INVALID_HANDLE, parameter);
    SetWord(value);
    InformChange(mOwnMessage);
}

void cUnitNetObject::Address(UWORD connectionId, ZV_NET_DATA_SCALE handle, ZV_NET_DATA_SCALE method)
{
    mOwnMessage.mConnectionId = connectionId;
    mOwnMessage.mDestination = handle;
    mOwnMessage.mMethod = method;
}

void cUnitNetObject::SetByte(UBYTE value)
{
    mOwnMessage.SetLength(1);
    mOwnMessage.SetUBYTE(value, 0);
}

void cUnitNetObject::SetWord(UWORD value)
{
    mOwnMessage.SetLength(2);
    mOwnMessage.SetUWORD(value, 0);
}
