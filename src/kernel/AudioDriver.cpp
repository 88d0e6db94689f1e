#include "kernel/AudioDriver.h"

#include "kernel/Log.h"
#include "kernel/NetObject.h"
#include "kernel/Syscall.h"

cAudioDriver::cAudioDriver() = default;

cAudioDriver::~cAudioDriver()
{
    if (mNetObject) {
        LOG_ERROR("ERROR - The audio object should have been destroyed by now");
        // Left alive it would stay on the network calling back into a driver
        // that no longer exists.
        DeleteAudioObject();
    }
}

void cAudioDriver::DeleteAudioObject()
{
    LockRegistry();
    mNetObject.reset();
    UnlockRegistry();
}

const char* cAudioDriver::GetAudioObjectName() const
{
    return mNetObject ? mNetObject->GetName() : nullptr;
}

void cAudioDriver::SetAudioObject(std::unique_ptr<cNetObject> object)
{
    DeleteAudioObject();
    mNetObject = std::move(object);
}
