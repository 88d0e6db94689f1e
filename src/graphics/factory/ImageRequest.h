#pragma once

#include "graphics/factory/GraphicsFactoryInterface.h"
#include "graphics/factory/ImageRequestRows.h"

#include <QImage>
#include <QSize>
#include <QString>

/// The images the image provider answers itself, without a painter or the
/// cache.
namespace nProviderImages {

/// A flat image of the requested size in RGB32: (0,0,0) with alpha 0 when the
/// identifier contains "INACTIVE", else red with "PEAK", else green.
QImage RealTimeAnalyserImage(const QString& identifier, const QSize& requested);
/// Opaque magenta of the requested size, after the error line for an
/// identifier no row recognises: a mistyped identifier shows on screen.
QImage UnrecognisedImage(const QString& identifier, const QSize& requested);

} // namespace nProviderImages

/// One image request of the QML image provider over the painters of
/// `tPainters` (cBasicGraphicsFactory in the program) and their cache: reads
/// the identifier, picks the painter by the dispatch table, and returns the
/// image through the cache at the size and under the key the row gives.
///
/// A painter is plugged in by its row here: a getter of the interface, or
/// GetCached with the painter's eCachedPainter, the size it paints at and the
/// name it is cached under.
/// Threading: any thread (the engine's image thread in the program).
template <typename tPainters>
class cImageRequest {
public:
    using tFactory = cGraphicsFactoryInterface<tPainters>;

    cImageRequest() = delete;

    /// The image for `identifier` at `requested`. A leading "BI_" is removed
    /// and lets a size that is not positive through to the painters; without
    /// it such a size gives a null image and leaves `size` unchanged.
    /// Otherwise `size` (when not null) receives the image's size, 0 x 0 for a
    /// null image, or the requested size for an unrecognised identifier.
    static QImage Request(const QString& identifier, QSize* size, const QSize& requested);

private:
    static QImage Answer(eImageRow row, const QString& identifier, const QSize& requested);
};

template <typename tPainters>
QImage cImageRequest<tPainters>::Request(const QString& identifier, QSize* size, const QSize& requested)
{
    QString id = identifier;
    const QLatin1String noSizeCheck("BI_");
    if (id.startsWith(noSizeCheck)) {
        id.remove(0, noSizeCheck.size());
    } else if (requested.height() <= 0 || requested.width() <= 0) {
        return QImage();
    }
    const eImageRow row = cImageRequestRows::FindRow(id);
    const QImage image = Answer(row, id, requested);
    if (size != nullptr) {
        *size = row == eImageRow::Unrecognised ? requested : image.size();
    }
    return image;
}

template <typename tPainters>
QImage cImageRequest<tPainters>::Answer(eImageRow row, const QString& id, const QSize& requested)
{
    // The words that the rows strip before the name they pass on.
    constexpr int kButtonPrefix = 7;                   // "BUTTON_"
    constexpr int kMeterBorderedBackgroundPrefix = 25; // "METER_BORDERED_BACKGROUND"
    const QSize sliderSize(40, 20);
    tFactory& factory = *tFactory::Instance();
    switch (row) {
    case eImageRow::Icon:
    case eImageRow::BlankIcon:
        return factory.GetBlankImage(requested, id);
    case eImageRow::CellStereo:
    case eImageRow::Cell:
        return factory.GetCached(eCachedPainter::Cell, requested, id,
                                 [&] { return tPainters::GetCell(requested, id); });
    case eImageRow::Slider:
        return factory.GetCached(eCachedPainter::Slider, sliderSize, id,
                                 [&] { return tPainters::GetSlider(sliderSize); });
    case eImageRow::MeterBorderedBackground:
        return factory.GetCached(eCachedPainter::MeterBorderedBackground, requested,
                                 id.mid(kMeterBorderedBackgroundPrefix),
                                 [&] { return tPainters::GetMeterBorderedBackground(requested); });
    case eImageRow::GeqRta:
        return nProviderImages::RealTimeAnalyserImage(id, requested);
    case eImageRow::MeterGradient:
        return factory.GetCached(eCachedPainter::MeterGradient, requested, id,
                                 [&] { return tPainters::MeterGradient::GetPixmap(requested, id); });
    case eImageRow::Meter:
        return factory.GetMeter(requested, id);
    case eImageRow::StereoMeter:
        return factory.GetStereoMeter(requested, id);
    case eImageRow::MeterScaleLabels:
        return factory.GetMeterScaleLabels(requested, id);
    case eImageRow::Button:
        return factory.GetButton(requested, id.mid(kButtonPrefix));
    case eImageRow::TabBackground:
        return factory.GetTabBackground(requested, id);
    case eImageRow::RotaryDial:
        return factory.GetRotaryDial(requested, id);
    case eImageRow::Rotary:
        return factory.GetRotary(requested, id);
    case eImageRow::ValueBackground:
        return factory.GetValueBackground(requested, id);
    case eImageRow::Panel:
        return factory.GetPanel(requested, id);
    case eImageRow::Pan:
        return factory.GetPan(requested, id);
    case eImageRow::ListSelectionHandle:
        return factory.GetListSelectionHandle(requested, id);
    case eImageRow::ListSelection:
        return factory.GetListSelection(requested, id);
    case eImageRow::ListItem:
        return factory.GetListItem(requested, id);
    case eImageRow::ListBoxBackground:
        return factory.GetListBoxBackground(requested, id);
    case eImageRow::FaderStyle:
        if (id.contains(QLatin1String("KNOB"))) {
            return factory.GetFaderKnob(requested, id);
        }
        return id.contains(QLatin1String("BACKGROUND")) ? factory.GetFaderBackground(requested, id) : QImage();
    case eImageRow::EditorArrow:
        return factory.GetEditorArrow(requested, id);
    case eImageRow::SelectionGlow:
        return factory.GetSelectionGlow(requested, id);
    case eImageRow::LED:
        return factory.GetLED(requested, id);
    case eImageRow::RadioButton:
        return factory.GetRadioButton(requested, id);
    case eImageRow::ProgressBar:
        return id.contains(QLatin1String("BACKGROUND")) ? factory.GetProgressBarBackground(requested, id)
                                                        : factory.GetProgressBar(requested, id);
    case eImageRow::PagerDot:
        return factory.GetPagerDot(requested, id);
    case eImageRow::Unrecognised:
        break;
    }
    return nProviderImages::UnrecognisedImage(id, requested);
}
