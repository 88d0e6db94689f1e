#include "gui/drivers/DriverBinding.h"

#include "kernel/AudioDriver.h"
#include "kernel/Log.h"
#include "kernel/Syscall.h"

#include <QByteArray>

namespace nDriverBinding {

QString NetObjectName(const cAudioDriver& driver)
{
    return QString::fromLatin1(driver.GetAudioObjectName());
}

bool Bind(cAudioDriver& driver, const QString& name, const char* caller,
          const std::function<void(const char* localName)>& create)
{
    if (name.isEmpty()) {
        return false;
    }
    if (driver.GetAudioObject()) {
        // The old object stays bound: replacing it would unlink it silently.
        LogError(__FILE__, __LINE__, caller, "Driver already has a net object");
        return false;
    }
    const QByteArray localName = name.toLocal8Bit();
    LockRegistry();
    create(localName.constData());
    // Left in place, a refused object would be ticked without a name or a
    // handle: nothing could link to it, yet the driver would count as bound.
    const bool registered = driver.GetAudioObjectName() != nullptr;
    if (!registered) {
        driver.DeleteAudioObject();
    }
    UnlockRegistry();
    return registered;
}

} // namespace nDriverBinding
