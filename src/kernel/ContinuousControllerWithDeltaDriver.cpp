/*
 * The driver side of a delta controller: it builds and owns the cContinuousControllerWithDelta
 * object, which polls ReadDelta and delivers DeltaFromNetwork. It forwards the slow-delta switch
 * to that object and queues links from the object's delta method to other objects.
 */
#include "kernel/ContinuousControllerWithDeltaDriver.h"

#include "kernel/ContinuousControllerWithDelta.h"
#include "kernel/Log.h"
#include "kernel/ParameterLinkingCommand.h"

#include <memory>

cContinuousControllerWithDeltaDriver::cContinuousControllerWithDeltaDriver(const char* name, UWORD min, UWORD max,
                                                                           bool LevelType, bool createObject)
    : cContinuousControllerDriver(name, min, max, LevelType, false)
{
    // Without a name, or with createObject false, no object exists until CreateControllerObject is
    // called.
    if (name && createObject) {
        CreateControllerObject(name);
    }
}

cContinuousControllerWithDeltaDriver::~cContinuousControllerWithDeltaDriver()
{
    DeleteAudioObject();
}

void cContinuousControllerWithDeltaDriver::UseSlowDeltaGeneration()
{
    // The cast assumes the owned object came from CreateControllerObject. Null means none was
    // created.
    auto* controller = static_cast<cContinuousControllerWithDelta*>(Controller());
    if (!controller) {
        LOG_ERROR("Audio object not created!");
        return;
    }
    controller->UseSlowDeltaGeneration();
}

void cContinuousControllerWithDeltaDriver::LinkDeltaTo(const char* path, ZV_NET_DATA_SCALE method, bool Remove,
                                                       bool Bidirect)
{
    // The link's source is this driver's own object name with its delta method; the target is the
    // given path and method.
    QueueParameterLink({GetAudioObjectName(), M_CONTINUOUS_CONTROLLER_DELTA}, {path, method}, Remove, false,
                       Bidirect);
}

void cContinuousControllerWithDeltaDriver::CreateControllerObject(const char* name)
{
    SetAudioObject(
        std::make_unique<cContinuousControllerWithDelta>(name, this, cContinuousControllerWithDelta::kNumberOfParameters));
}
