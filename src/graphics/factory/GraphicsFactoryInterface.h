#pragma once

#include "graphics/factory/ImageCacheKey.h"
#include "kernel/Locks.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

#include <atomic>

/// The single, process-wide front of the painters of `tPainters` (the program
/// uses cBasicGraphicsFactory; tests give a recording stand-in): an image is
/// asked for by a size and a name, served from the cache when it holds one
/// for that painter, size and name, else painted, kept and returned. The
/// cache only grows; it has no limit and no eviction, and what a painter
/// reads besides its arguments (the scaling factor, the fonts) is not part of
/// the key.
///
/// The getter contract, for each of the 24 getters and for GetCached:
/// a zero width or height gives a null image at once; otherwise a non-null
/// cached image is returned (a shared copy, no pixels copied); otherwise the
/// painter runs with no lock held, its result is stored (a null result too,
/// which the next request paints again) and returned. Two threads that miss
/// one key together both paint and both store; the later image stays.
/// Threading: any thread; the cache is guarded by mCacheLock. DeleteInstance
/// only when no thread is inside the object or still holds it.
template <typename tPainters>
class cGraphicsFactoryInterface {
public:
    /// The interface, created on first use and published fully built.
    static cGraphicsFactoryInterface* Instance();
    /// Deletes the interface and its cache; a later Instance starts empty.
    static void DeleteInstance();

    virtual ~cGraphicsFactoryInterface() = default;
    cGraphicsFactoryInterface(const cGraphicsFactoryInterface&) = delete;
    cGraphicsFactoryInterface& operator=(const cGraphicsFactoryInterface&) = delete;

    /// A shared copy of the image stored under the key; null without one.
    QImage FindCachedImage(eCachedPainter painter, QSize size, const QString& name) const;
    /// Stores a shared copy of `image` under the key, replacing any image there.
    void CacheImage(eCachedPainter painter, QSize size, const QString& name, const QImage& image);

    /// The getter contract for `painter` under (size, name); `paint()` is
    /// called on a miss and returns the painted image.
    template <typename tPaint>
    QImage GetCached(eCachedPainter painter, QSize size, const QString& name, tPaint&& paint);

    QImage GetFaderKnob(QSize size, QString name)
    {
        return GetCached(eCachedPainter::FaderKnob, size, name, [&] { return tPainters::GetFaderKnob(size); });
    }
    QImage GetRotaryDial(QSize size, QString name)
    {
        return GetCached(eCachedPainter::RotaryDial, size, name, [&] { return tPainters::GetRotaryDial(size); });
    }
    QImage GetEditorArrow(QSize size, QString name)
    {
        return GetCached(eCachedPainter::EditorArrow, size, name,
                         [&] { return tPainters::GetEditorArrow(size, name); });
    }
    QImage GetProgressBar(QSize size, QString name)
    {
        return GetCached(eCachedPainter::ProgressBar, size, name, [&] { return tPainters::GetProgressBar(size); });
    }
    QImage GetRadioButton(QSize size, QString name)
    {
        return GetCached(eCachedPainter::RadioButton, size, name,
                         [&] { return tPainters::GetRadioButton(size, name); });
    }
    QImage GetMeter(QSize size, QString name)
    {
        return GetCached(eCachedPainter::Meter, size, name, [&] { return tPainters::GetMeter(size, name); });
    }
    QImage GetButton(QSize size, QString name)
    {
        return GetCached(eCachedPainter::Button, size, name,
                         [&] { return tPainters::ButtonPixmap::GetPixmap(size, name); });
    }
    QImage GetPan(QSize size, QString name)
    {
        return GetCached(eCachedPainter::Pan, size, name, [&] { return tPainters::GetPan(size, name); });
    }
    QImage GetSelectionGlow(QSize size, QString name)
    {
        return GetCached(eCachedPainter::SelectionGlow, size, name,
                         [&] { return tPainters::SelectionGlow::GetPixmap(size, name); });
    }
    QImage GetTabBackground(QSize size, QString name)
    {
        return GetCached(eCachedPainter::TabBackground, size, name,
                         [&] { return tPainters::TabBackground::GetPixmap(size, name); });
    }
    QImage GetFaderBackground(QSize size, QString name)
    {
        return GetCached(eCachedPainter::FaderBackground, size, name,
                         [&] { return tPainters::GetFaderBackground(size, name); });
    }
    QImage GetValueBackground(QSize size, QString name)
    {
        return GetCached(eCachedPainter::ValueBackground, size, name,
                         [&] { return tPainters::GetValueBackground(size, name); });
    }
    QImage GetPagerDot(QSize size, QString name)
    {
        return GetCached(eCachedPainter::PagerDot, size, name, [&] { return tPainters::GetPagerDot(size, name); });
    }
    QImage GetListBoxBackground(QSize size, QString name)
    {
        return GetCached(eCachedPainter::ListBoxBackground, size, name,
                         [&] { return tPainters::GetListBoxBackground(size); });
    }
    QImage GetStereoMeter(QSize size, QString name)
    {
        return GetCached(eCachedPainter::StereoMeter, size, name,
                         [&] { return tPainters::GetStereoMeter(size, name); });
    }
    QImage GetMeterScaleLabels(QSize size, QString name)
    {
        return GetCached(eCachedPainter::MeterScaleLabels, size, name,
                         [&] { return tPainters::GetMeterScaleLabels(size, name); });
    }
    QImage GetListItem(QSize size, QString name)
    {
        return GetCached(eCachedPainter::ListItem, size, name, [&] { return tPainters::GetListItem(size, name); });
    }
    QImage GetProgressBarBackground(QSize size, QString name)
    {
        return GetCached(eCachedPainter::ProgressBarBackground, size, name,
                         [&] { return tPainters::GetProgressBarBackground(size); });
    }
    QImage GetListSelection(QSize size, QString name)
    {
        return GetCached(eCachedPainter::ListSelection, size, name,
                         [&] { return tPainters::GetListSelection(size, name); });
    }
    QImage GetListSelectionHandle(QSize size, QString name)
    {
        return GetCached(eCachedPainter::ListSelectionHandle, size, name,
                         [&] { return tPainters::GetListSelectionHandle(size, name); });
    }
    QImage GetLED(QSize size, QString name)
    {
        return GetCached(eCachedPainter::LED, size, name, [&] { return tPainters::GetLED(size, name); });
    }
    QImage GetBlankImage(QSize size, QString name)
    {
        return GetCached(eCachedPainter::BlankImage, size, name, [&] { return tPainters::GetBlankImage(size); });
    }
    QImage GetPanel(QSize size, QString name)
    {
        return GetCached(eCachedPainter::Panel, size, name, [&] { return tPainters::GetPanel(size, name); });
    }
    QImage GetRotary(QSize size, QString name)
    {
        return GetCached(eCachedPainter::Rotary, size, name, [&] { return tPainters::GetRotary(size, name); });
    }

private:
    cGraphicsFactoryInterface() = default;
    static QMutex& CreationLock();

    // Released once the object is fully built, acquired by every reader: a
    // thread that sees the pointer sees the whole object.
    static inline std::atomic<cGraphicsFactoryInterface*> gInstance {nullptr};

    mutable QMutex mCacheLock;
    QHash<sImageCacheKey, QImage> mCache; // guarded by mCacheLock
};

template <typename tPainters>
QMutex& cGraphicsFactoryInterface<tPainters>::CreationLock()
{
    // Serialises creation and deletion only; never held with mCacheLock.
    static QMutex lock;
    return lock;
}

template <typename tPainters>
cGraphicsFactoryInterface<tPainters>* cGraphicsFactoryInterface<tPainters>::Instance()
{
    if (cGraphicsFactoryInterface* instance = gInstance.load(std::memory_order_acquire)) {
        return instance;
    }
    cMutexLocker creation(CreationLock());
    cGraphicsFactoryInterface* instance = gInstance.load(std::memory_order_acquire);
    if (instance == nullptr) {
        instance = new cGraphicsFactoryInterface;
        gInstance.store(instance, std::memory_order_release);
    }
    return instance;
}

template <typename tPainters>
void cGraphicsFactoryInterface<tPainters>::DeleteInstance()
{
    cGraphicsFactoryInterface* instance = nullptr;
    {
        cMutexLocker creation(CreationLock());
        instance = gInstance.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete instance;
}

template <typename tPainters>
QImage cGraphicsFactoryInterface<tPainters>::FindCachedImage(eCachedPainter painter, QSize size,
                                                            const QString& name) const
{
    cMutexLocker cache(mCacheLock);
    return mCache.value(sImageCacheKey {painter, size, name});
}

template <typename tPainters>
void cGraphicsFactoryInterface<tPainters>::CacheImage(eCachedPainter painter, QSize size, const QString& name,
                                                      const QImage& image)
{
    cMutexLocker cache(mCacheLock);
    mCache.insert(sImageCacheKey {painter, size, name}, image);
}

template <typename tPainters>
template <typename tPaint>
QImage cGraphicsFactoryInterface<tPainters>::GetCached(eCachedPainter painter, QSize size, const QString& name,
                                                       tPaint&& paint)
{
    if (size.width() == 0 || size.height() == 0) {
        return QImage();
    }
    const QImage cached = FindCachedImage(painter, size, name);
    if (!cached.isNull()) {
        return cached;
    }
    const QImage painted = paint();
    CacheImage(painter, size, name, painted);
    return painted;
}
