#include "ui/NarloQmlBackend.h"

#include "device/DataPaths.h"
#include "kernel/Syscall.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"

#include <cmath>

namespace {

// Appended to the version in window titles; this build has no revision.
constexpr const char* kRevisionText = "";

double RoundToHundredths(double value)
{
    return std::round(value * 100.0) / 100.0;
}

/// Stores `scale` rounded in `stored`; true when that changed it.
bool StoreScale(double scale, double& stored)
{
    const double rounded = RoundToHundredths(scale);
    if (rounded == stored) {
        return false;
    }
    stored = rounded;
    return true;
}

} // namespace

cNarloQmlBackend::cNarloQmlBackend(QObject* parent, const sEditorPanels& panels)
    : QObject(parent)
    , mPanels(panels)
{
    // The back ends are net objects: a running delivery thread could tick one
    // the moment it is registered, before its construction has finished.
    LockRegistry();
    mSerialConnection = new cSerialConnectionBackend(this);
    mSavesDialog = new cSavesDialogBackend(this);
    UnlockRegistry();
}

cNarloQmlBackend::~cNarloQmlBackend()
{
    Shutdown();
    mSerialConnection->deleteLater();
    mSavesDialog->deleteLater();
}

void cNarloQmlBackend::Initialise()
{
}

void cNarloQmlBackend::Shutdown()
{
    mSerialConnection->DisconnectNetObject();
    mSavesDialog->DisconnectNetObject();
}

QString cNarloQmlBackend::GetVersionAndRevisionString()
{
    return QString::fromLatin1(NarloVersionText()) + QString::fromLatin1(kRevisionText);
}

void cNarloQmlBackend::setWindowHScale(double scale)
{
    if (StoreScale(scale, mWindowHScale)) {
        emit windowHScaleChanged();
    }
}

void cNarloQmlBackend::setWindowWScale(double scale)
{
    if (StoreScale(scale, mWindowWScale)) {
        emit windowWScaleChanged();
    }
}
