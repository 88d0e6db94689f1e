/*
 * Every painter method forwards to Record, which appends the painter's name, the size and the
 * identifier to one process-wide list and returns either a null image or one filled with the
 * painter's own colour. The list is guarded by a mutex, so painters may be called from any thread.
 * The null-result flag is an atomic and is read without the lock. Calls hands back a copy, so a
 * test can inspect it while other threads keep recording.
 */
#include "graphics/RecordingPainters.h"

#include "kernel/Locks.h"

#include <QHashFunctions>
#include <QMutex>

#include <atomic>

namespace {

// Guards gCalls only; gNullResults is atomic and needs no lock.
QMutex gLock;
QList<sPainterCall> gCalls; // guarded by gLock
// Atomic so that Record can read it after releasing the lock, and SetNullResults can write it
// without taking the lock.
std::atomic<bool> gNullResults {false};

} // namespace

void cRecordingPainters::Reset()
{
    cMutexLocker lock(gLock);
    gCalls.clear();
    gNullResults = false;
}

void cRecordingPainters::SetNullResults(bool nullResults)
{
    // A plain atomic store; it does not clear the recorded calls.
    gNullResults = nullResults;
}

QList<sPainterCall> cRecordingPainters::Calls()
{
    cMutexLocker lock(gLock);
    // The copy is made while the lock is held, so the caller never sees a half-appended list.
    return gCalls;
}

QColor cRecordingPainters::ColourOf(const QString& painter)
{
    // The colour is opaque, with its red, green and blue taken from the low 24 bits of the name's
    // hash, so it reads back unchanged from a premultiplied image.
    return QColor::fromRgb(qHash(painter) | 0xFF000000u);
}

QImage cRecordingPainters::Record(const char* painter, QSize size, const QString& identifier)
{
    // Converted before taking the lock to keep the locked section short.
    const QString name = QString::fromLatin1(painter);
    {
        cMutexLocker lock(gLock);
        // The lock's scope ends here, so filling the image below happens unlocked.
        gCalls.append({name, size, identifier});
    }
    // The flag is checked only after recording, so calls are recorded even while null results are
    // on.
    if (gNullResults) {
        return QImage();
    }
    // The image has exactly the requested size; a zero-area size gives a null image here as well.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ColourOf(name));
    return image;
}

// Each recorded name must match the string tests pass to ColourOf, e.g.
// "MeterGradient::GetPixmap".
QImage cRecordingPainters::MeterGradient::GetPixmap(QSize size, QString identifier)
{
    return Record("MeterGradient::GetPixmap", size, identifier);
}

QImage cRecordingPainters::ButtonPixmap::GetPixmap(QSize size, QString style)
{
    return Record("ButtonPixmap::GetPixmap", size, style);
}

QImage cRecordingPainters::SelectionGlow::GetPixmap(QSize size, QString identifier)
{
    return Record("SelectionGlow::GetPixmap", size, identifier);
}

QImage cRecordingPainters::TabBackground::GetPixmap(QSize size, QString identifier)
{
    return Record("TabBackground::GetPixmap", size, identifier);
}

QImage cRecordingPainters::GetBlankImage(QSize size)
{
    return Record("GetBlankImage", size);
}

QImage cRecordingPainters::GetCell(QSize size, QString identifier)
{
    return Record("GetCell", size, identifier);
}

QImage cRecordingPainters::GetSlider(QSize size)
{
    return Record("GetSlider", size);
}

QImage cRecordingPainters::GetMeterBorderedBackground(QSize size)
{
    return Record("GetMeterBorderedBackground", size);
}

QImage cRecordingPainters::GetMeter(QSize size, QString identifier)
{
    return Record("GetMeter", size, identifier);
}

QImage cRecordingPainters::GetStereoMeter(QSize size, QString identifier)
{
    return Record("GetStereoMeter", size, identifier);
}

QImage cRecordingPainters::GetMeterScaleLabels(QSize size, QString identifier)
{
    return Record("GetMeterScaleLabels", size, identifier);
}

QImage cRecordingPainters::GetRotaryDial(QSize size)
{
    return Record("GetRotaryDial", size);
}

QImage cRecordingPainters::GetRotary(QSize size, QString identifier)
{
    return Record("GetRotary", size, identifier);
}

QImage cRecordingPainters::GetValueBackground(QSize size, QString identifier)
{
    return Record("GetValueBackground", size, identifier);
}

QImage cRecordingPainters::GetPanel(QSize size, QString identifier)
{
    return Record("GetPanel", size, identifier);
}

QImage cRecordingPainters::GetPan(QSize size, QString identifier)
{
    return Record("GetPan", size, identifier);
}

QImage cRecordingPainters::GetListSelectionHandle(QSize size, QString identifier)
{
    return Record("GetListSelectionHandle", size, identifier);
}

QImage cRecordingPainters::GetListSelection(QSize size, QString identifier)
{
    return Record("GetListSelection", size, identifier);
}

QImage cRecordingPainters::GetListItem(QSize size, QString identifier)
{
    return Record("GetListItem", size, identifier);
}

QImage cRecordingPainters::GetListBoxBackground(QSize size)
{
    return Record("GetListBoxBackground", size);
}

QImage cRecordingPainters::GetFaderKnob(QSize size)
{
    return Record("GetFaderKnob", size);
}

QImage cRecordingPainters::GetFaderBackground(QSize size, QString identifier)
{
    return Record("GetFaderBackground", size, identifier);
}

QImage cRecordingPainters::GetEditorArrow(QSize size, QString identifier)
{
    return Record("GetEditorArrow", size, identifier);
}

QImage cRecordingPainters::GetLED(QSize size, QString identifier)
{
    return Record("GetLED", size, identifier);
}

QImage cRecordingPainters::GetRadioButton(QSize size, QString identifier)
{
    return Record("GetRadioButton", size, identifier);
}

QImage cRecordingPainters::GetProgressBar(QSize size)
{
    return Record("GetProgressBar", size);
}

QImage cRecordingPainters::GetProgressBarBackground(QSize size)
{
    return Record("GetProgressBarBackground", size);
}

QImage cRecordingPainters::GetPagerDot(QSize size, QString identifier)
{
    return Record("GetPagerDot", size, identifier);
}
