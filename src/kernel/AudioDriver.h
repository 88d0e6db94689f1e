#pragma once

#include <memory>

class cNetObject;

/// Base of every driver that owns exactly one net object representing it on
/// the object network. Derived destructors call DeleteAudioObject first.
/// Threading: the owner's thread; deleting the object takes the registry lock.
class cAudioDriver {
public:
    cAudioDriver();
    virtual ~cAudioDriver();
    cAudioDriver(const cAudioDriver&) = delete;
    cAudioDriver& operator=(const cAudioDriver&) = delete;

    /// Deletes the owned net object (under the registry lock) and clears it.
    void DeleteAudioObject();
    cNetObject* GetAudioObject() const { return mNetObject.get(); }
    /// The owned object's registered name; null when there is no object or
    /// the registry refused it.
    const char* GetAudioObjectName() const;

protected:
    /// Takes ownership; an object already owned is deleted first.
    void SetAudioObject(std::unique_ptr<cNetObject> object);

private:
    std::unique_ptr<cNetObject> mNetObject;
};
