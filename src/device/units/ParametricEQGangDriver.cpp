/*
 * Gangs a panel's left and right equalisers. It keeps the ganged flag in a guarded store block and
 * copies it to both drivers. While ganged, it has the system builder link each band and type
 * parameter from the left unit to the right. The flag arrives from the network, from a saved
 * record or from a filter sync; a real change alters the links and tells listeners. Saved and
 * synced changes also make both sides resend their bands.
 */
#include "device/units/ParametricEQGangDriver.h"

#include "device/units/DeviceUnit.h"
#include "device/units/FilterSlots.h"
#include "device/units/ParametricEQDriver.h"
#include "device/units/ParametricEQUnit.h"
#include "kernel/Convert.h"
#include "kernel/Log.h"
#include "kernel/ParameterLinkingCommand.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"

#include <QDataStream>

#include <cstring>
#include <vector>

namespace {

template <std::size_t tSize>
void CopyName(char (&field)[tSize], const char* name)
{
    // Longer names are cut to fit, and the terminator is always written.
    std::strncpy(field, name, sizeof field - 1);
    field[sizeof field - 1] = '\0';
}

// What a gang passes on: the bypass and outer types, then every band's
// settings. The band's range is read only and stays out.
std::vector<ZV_NET_DATA_SCALE> LinkedParameters(UBYTE bands)
{
    // The list holds three unit parameters plus four per band; 2 bands give 11.
    std::vector<ZV_NET_DATA_SCALE> parameters {cParametricEQUnit::PARAMETER_BYPASS,
                                               cParametricEQUnit::PARAMETER_FIRST_TYPE,
                                               cParametricEQUnit::PARAMETER_LAST_TYPE};
    for (UBYTE band = 0; band < bands; ++band) {
        for (auto field : {cParametricEQUnit::FIELD_FREQUENCY, cParametricEQUnit::FIELD_WIDTH,
                           cParametricEQUnit::FIELD_GAIN, cParametricEQUnit::FIELD_BYPASS}) {
            parameters.push_back(cParametricEQUnit::BandParameter(band, field));
        }
    }
    return parameters;
}

} // namespace

cParametricEQGangDriver::cParametricEQGangDriver(const char* name, cNonVolatileStorageManager* store,
                                                 cSavesManager* savesManager, cParametricEQDriver* left,
                                                 cParametricEQDriver* right, UBYTE bands)
    : cNetObject(name, kNumberOfParameters, false, false)
    , cSaveObject(name, savesManager)
    , mLeft(left)
    , mRight(right)
    , mBands(bands)
    , mBlock(store, kBlockSize)
{
    // Copied at construction, so the links can be named later without asking the drivers.
    CopyName(mLeftName, mLeft->GetUnitName());
    CopyName(mRightName, mRight->GetUnitName());
    // A valid block restores the stored state to both drivers. Otherwise the gang starts off, and
    // the block is stamped with its guards.
    if (mBlock.CheckGuards(kHeadGuard, kTailGuard)) {
        mLeft->SetGanged(IsGanged());
        mRight->SetGanged(IsGanged());
    } else {
        mBlock.Set<UBYTE>(kGangedOffset, 0);
        mBlock.WriteGuards(kHeadGuard, kTailGuard);
    }
    // Brings the links in line with the restored state: removal commands while off, link commands
    // while ganged.
    SetLinks(!IsGanged());
}

cParametricEQGangDriver::~cParametricEQGangDriver()
{
    // Links exist only while ganged. Once a unit has left the network its
    // links have gone with it, and a removal would have the builder search
    // for it on every tick.
    if (IsGanged() && BothUnitsOnNetwork()) {
        SetLinks(true);
    }
    RemoveFromNetwork();
}

void cParametricEQGangDriver::EntrypointMessage(cZVNetMessage& message)
{
    if (message.mMethod != PARAMETER_GANGED) {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message without a byte is ignored.
    if (!HasPayload(message, 1)) {
        return;
    }
    const bool ganged = UBYTEToBool(message.GetUBYTE(0));
    // Only a real change is forwarded to listeners; SetGanged has already altered the links in
    // that case.
    if (!SetGanged(ganged)) {
        // Issued again all the same: a link lost on the way is made again.
        SetLinks(!ganged);
        return;
    }
    SendToInformList(message);
}

void cParametricEQGangDriver::UpdateNewObject(UWORD connectionId, ZV_NET_DATA_SCALE handle,
                                              ZV_NET_DATA_SCALE destinationMethod, ZV_NET_DATA_SCALE sourceMethod)
{
    if (sourceMethod != PARAMETER_GANGED) {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // A new listener of the gang parameter gets the current state straight away.
    cZVNetMessage& answer = PrepareAnswer(mOwnMessage, connectionId, handle, destinationMethod);
    answer.AppendUBYTE(BoolToUBYTE(IsGanged()));
    PostZVNetMessage(answer);
}

void cParametricEQGangDriver::SaveData(QDataStream* stream)
{
    if (HasStream(stream, LogName())) {
        *stream << IsGanged();
    }
}

void cParametricEQGangDriver::RecallData(QDataStream* stream)
{
    if (!HasStream(stream, LogName())) {
        return;
    }
    bool ganged = false;
    *stream >> ganged;
    // Nothing changes unless the whole record was read and the state actually differs.
    if (RecordReadWhole(*stream, LogName()) && SetGanged(ganged)) {
        // The gang bit travels in the band frames, and both sides queued theirs
        // (with the old bit) before this record was read: without a resend the
        // device would keep the old bit until each band next changed.
        mLeft->ResendBands();
        mRight->ResendBands();
        InformGanged();
    }
}

void cParametricEQGangDriver::SyncData()
{
    const std::optional<std::vector<sFilter>> left = mLeft->GetSyncData();
    const std::optional<std::vector<sFilter>> right = mRight->GetSyncData();
    if (!left || !right) {
        return;
    }
    bool ganged = false;
    // The panel counts as ganged if any band carries the gang flag on both sides; a flag on one
    // side only does not count.
    for (std::size_t band = 0; band < left->size() && band < right->size(); ++band) {
        ganged = ganged || (FilterFlagsGanged((*left)[band].flags) && FilterFlagsGanged((*right)[band].flags));
    }
    if (SetGanged(ganged)) {
        InformGanged();
    }
}

bool cParametricEQGangDriver::SetGanged(bool ganged)
{
    // The block and both drivers are written even when nothing changed; the links change only on a
    // real change.
    const bool changed = ganged != IsGanged();
    mBlock.Set<UBYTE>(kGangedOffset, BoolToUBYTE(ganged));
    mLeft->SetGanged(ganged);
    mRight->SetGanged(ganged);
    if (changed) {
        SetLinks(!ganged);
    }
    return changed;
}

void cParametricEQGangDriver::SetLinks(bool remove)
{
    // A name is empty when the driver reported "" for its unit, and then no link can be named.
    if (!gSystemBuilder || mLeftName[0] == '\0' || mRightName[0] == '\0') {
        LOG_ERROR("Cannot %s the gang of \"%s\" and \"%s\": no system builder or unnamed units",
                  remove ? "remove" : "make", mLeftName, mRightName);
        return;
    }
    sParameterLinkingCommand command;
    // A path the command will not take stops everything silently; no command is queued.
    if (!command.SetSourcePath(mLeftName) || !command.SetDestinationPath(mRightName)) {
        return;
    }
    command.DataGram = false;
    command.Sync = true;
    command.Remove = remove;
    // One command per parameter, always from the left unit to the same parameter on the right.
    for (ZV_NET_DATA_SCALE parameter : LinkedParameters(mBands)) {
        command.SourceParam = parameter;
        command.DestParam = parameter;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

bool cParametricEQGangDriver::BothUnitsOnNetwork() const
{
    // Both units must be found by name; without a router this is false.
    return gRegistryRouter && gRegistryRouter->FindObjectHandle(mLeftName) != INVALID_HANDLE &&
           gRegistryRouter->FindObjectHandle(mRightName) != INVALID_HANDLE;
}

void cParametricEQGangDriver::InformGanged()
{
    // Goes to the gang parameter's listeners with the state now held.
    cZVNetMessage& notice = PrepareNotice(mOwnMessage, PARAMETER_GANGED);
    notice.AppendUBYTE(BoolToUBYTE(IsGanged()));
    SendToInformList(notice);
}
