/*
 * Connects a continuous control's network parameters to its driver. EntrypointMessage sends each
 * incoming method to a Take handler, which returns early when HasPayload fails, hands the data to
 * the driver and passes the message on to listeners; value and range handlers then reread the
 * driver's value into mValue. ActionTick polls the driver on every tick and informs listeners when
 * the value or touched flag changed; the first tick only stores them. UpdateNewObject answers a
 * new link with the current value, touched flag or range. The Post functions build messages
 * addressed to this object and post them, so values arrive as incoming messages.
 */
#include "kernel/ContinuousController.h"

#include "kernel/ContinuousControllerDriver.h"
#include "kernel/Log.h"
#include "kernel/Syscall.h"

namespace {

constexpr ZV_NET_DATA_SCALE kValueSize = 2;
// Range payload is lower and upper as UWORDs plus the LevelType byte, 2+2+1 bytes; 7 adds the
// optional trailing value.
constexpr ZV_NET_DATA_SCALE kRangeSize = 5;
constexpr ZV_NET_DATA_SCALE kRangeAndValueSize = 7;
constexpr ZV_NET_DATA_SCALE kFlagSize = 1;
// TakeRange reads the byte back as any non-zero value.
constexpr UBYTE kLevelTypeByte = 0xFF;

UBYTE LevelTypeByte(bool levelType)
{
    return levelType ? kLevelTypeByte : UBYTE(0);
}

// Above max takes max, then below min takes min, each logged: with max below
// min both apply and min wins.
template <typename tLog>
UWORD ClampLogged(UWORD value, UWORD min, UWORD max, tLog log)
{
    // With min 20, max 5 and value 10, the value becomes 5 and then 20, logging twice.
    if (value > max) {
        log();
        value = max;
    }
    if (value < min) {
        log();
        value = min;
    }
    return value;
}

} // namespace

cContinuousController::cContinuousController(const char* name, cContinuousControllerDriver* driver,
                                             ZV_NET_DATA_SCALE numberOfParameters)
    : cNetObject(name, numberOfParameters, true, false)
    , mDriver(driver)
{
}

cContinuousController::~cContinuousController()
{
    RemoveFromNetwork();
}

void cContinuousController::EntrypointMessage(cZVNetMessage& message)
{
    // Methods not listed here, including the delta, go to the base class.
    switch (message.mMethod) {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        TakeValue(message);
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        // The message is dropped: it reaches neither the driver nor listeners.
        LOG_ERROR("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only");
        break;
    case M_CONTINUOUS_CONTROLLER_RANGE:
        TakeRange(message);
        break;
    case M_CONTINUOUS_CONTROLLER_EXTERNAL_CONTROL:
        TakeExternalControl(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cContinuousController::TakeValue(cZVNetMessage& message)
{
    if (!HasPayload(message, kValueSize)) {
        return;
    }
    mDriver->ControllerValueFromNetwork(message.GetUWORD(0));
    // What the driver kept (it may clamp or refuse) is what the next tick compares with.
    mValue = mDriver->ReadControllerValue();
    SendToInformList(message);
}

void cContinuousController::TakeRange(cZVNetMessage& message)
{
    if (!HasPayload(message, kRangeSize)) {
        return;
    }
    const UWORD lower = message.GetUWORD(0);
    const UWORD upper = message.GetUWORD(2);
    // A reversed range is logged and not applied, yet the message below still goes to listeners.
    if (upper < lower) {
        LOG_ERROR("ControllerRangeUpper = %d, is lower than ControllerRangeLower = %d", upper, lower);
    } else {
        mDriver->SetRange(lower, upper, message.GetUBYTE(4) != 0);
        // Without a trailing value the cached mValue is used. Example: new range 100 to 200, no
        // value, mValue 50, so the driver gets 100.
        const UWORD value = message.GetLength() >= kRangeAndValueSize ? message.GetUWORD(5) : mValue;
        mDriver->ControllerValueFromNetwork(value > upper ? upper : (value < lower ? lower : value));
        mValue = mDriver->ReadControllerValue();
    }
    SendToInformList(message);
}

void cContinuousController::TakeExternalControl(cZVNetMessage& message)
{
    if (!HasPayload(message, kFlagSize)) {
        return;
    }
    // Any non-zero byte reaches the driver as 1.
    mDriver->SetExternalControl(message.GetUBYTE(0) != 0 ? 1 : 0);
    SendToInformList(message);
}

void cContinuousController::ActionTick()
{
    const UWORD value = mDriver->ReadControllerValue();
    const UBYTE touched = mDriver->ReadTouched();
    // Storing the start-up state on the first tick keeps listeners from getting notices for it.
    if (mFirstTickPending) {
        mFirstTickPending = false;
        mValue = value;
        mTouched = touched;
        return;
    }
    // Value and touched are compared separately, so one tick may send both notices.
    if (value != mValue) {
        mValue = value;
        InformValue();
    }
    if (touched != mTouched) {
        mTouched = touched;
        InformTouched();
    }
}

void cContinuousController::InformValue()
{
    cZVNetMessage& notice = PrepareNoticeMessage(M_CONTINUOUS_CONTROLLER_VALUE);
    notice.AppendUWORD(mValue);
    SendToInformList(notice);
}

void cContinuousController::InformTouched()
{
    cZVNetMessage& notice = PrepareNoticeMessage(M_CONTINUOUS_CONTROLLER_TOUCHED);
    notice.AppendUBYTE(mTouched);
    SendToInformList(notice);
}

void cContinuousController::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                            ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod)
{
    // Only value, touched and range are answered here; the external-control flag and the rest go
    // to the base class.
    if (sourceMethod != M_CONTINUOUS_CONTROLLER_VALUE && sourceMethod != M_CONTINUOUS_CONTROLLER_TOUCHED &&
        sourceMethod != M_CONTINUOUS_CONTROLLER_RANGE) {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cZVNetMessage& answer = PrepareOwnMessage(connectionId, handle, destinationMethod);
    if (sourceMethod == M_CONTINUOUS_CONTROLLER_VALUE) {
        answer.AppendUWORD(mValue);
    } else if (sourceMethod == M_CONTINUOUS_CONTROLLER_TOUCHED) {
        answer.AppendUBYTE(mTouched);
    } else {
        answer.AppendUWORD(mDriver->GetMin());
        answer.AppendUWORD(mDriver->GetMax());
        // Same layout as an incoming range payload: lower, upper, then 0 or 0xFF.
        answer.AppendUBYTE(LevelTypeByte(mDriver->IsLevelType()));
    }
    PostZVNetMessage(answer);
}

void cContinuousController::PostContinuousControllerValue(UWORD value)
{
    const UWORD min = mDriver->GetMin();
    const UWORD max = mDriver->GetMax();
    const UWORD clamped = ClampLogged(value, min, max, [&] {
        LOG_ERROR("PostCCValue provided out of range value. Min:%d, Max:%d, Val:%d, \"%s\"", min, max, value,
                  LogName());
    });
    // Addressed to this object with the VALUE method, so it comes back through TakeValue, which
    // hands it to the driver and informs listeners.
    cZVNetMessage message = MessageToSelf(M_CONTINUOUS_CONTROLLER_VALUE);
    message.AppendUWORD(clamped);
    PostZVNetMessage(message);
}

void cContinuousController::PostContinuousControllerRangeAndValue(UWORD min, UWORD max, UWORD value)
{
    // Clamped against the range passed in: the driver's range only changes when the range message
    // is taken.
    const UWORD clamped = ClampLogged(value, min, max, [&] {
        LOG_ERROR("PostContinuousControllerRangeAndValue provided out of range values. Min:%d, Max:%d, Val:%d", min,
                  max, value);
    });
    cZVNetMessage range = MessageToSelf(M_CONTINUOUS_CONTROLLER_RANGE);
    range.AppendUWORD(min);
    range.AppendUWORD(max);
    range.AppendUBYTE(LevelTypeByte(mDriver->IsLevelType()));
    // The range message carries the value, so TakeRange clamps it instead of the cached mValue;
    // the VALUE message after it goes through TakeValue as well.
    range.AppendUWORD(clamped);
    PostZVNetMessage(range);
    cZVNetMessage single = MessageToSelf(M_CONTINUOUS_CONTROLLER_VALUE);
    single.AppendUWORD(clamped);
    PostZVNetMessage(single);
}

cZVNetMessage cContinuousController::MessageToSelf(ZV_NET_DATA_SCALE method) const
{
    // Not the own message: these posts may come from any thread.
    cZVNetMessage message;
    message.mConnectionId = LOCAL_CONNECTION_ID;
    message.mDestination = mHandle;
    message.mSource = mHandle;
    message.mMethod = method;
    return message;
}
