#include "graphics/factory/GraphicsFactoryInterface.h"
#include "graphics/factory/ImageRequest.h"
#include "graphics/painters/BasicGraphicsFactory.h"
#include "gui/fonts/FontManager.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using tFactory = cGraphicsFactoryInterface<cBasicGraphicsFactory>;

const QSize kSize(48, 24);

QString Name()
{
    return QStringLiteral("ICON_BENCH");
}

// A cache hit: the lookup under the cache's lock and a shared copy of the image.
void BM_CacheHit(benchmark::State& state)
{
    tFactory& factory = *tFactory::Instance();
    const QString name = Name();
    factory.GetBlankImage(kSize, name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(factory.GetBlankImage(kSize, name));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CacheHit);

// The provider's whole answer for a cached identifier: dispatch table, then
// the cache hit.
void BM_ProviderRequestHit(benchmark::State& state)
{
    const QString identifier = QStringLiteral("ICON_REQUEST_BENCH");
    QSize size;
    cImageRequest<cBasicGraphicsFactory>::Request(identifier, &size, kSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cImageRequest<cBasicGraphicsFactory>::Request(identifier, &size, kSize));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProviderRequestHit);

// Baseline: a plain hash of images by name, without a lock or a size in the key.
void BM_QHashImageLookup(benchmark::State& state)
{
    QHash<QString, QImage> images;
    const QString name = Name();
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    images.insert(name, image);
    for (auto _ : state) {
        benchmark::DoNotOptimize(images.value(name));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QHashImageLookup);

// A representative mix of the button, indicator, panel, list and value-box
// painters at the sizes QML asks for, called straight (no cache), so that
// every iteration paints every image.
struct sPaintJob {
    QSize mSize;
    std::function<QImage(QSize)> mPaint;
};

template <typename tPaint>
sPaintJob Job(QSize size, const char* identifier, tPaint paint)
{
    const QString id = QString::fromLatin1(identifier);
    return {size, [id, paint](QSize at) { return paint(at, id); }};
}

const std::vector<sPaintJob>& SwitchAndSurfaceMix()
{
    using tPainters = cBasicGraphicsFactory;
    static const std::vector<sPaintJob> mix = {
        Job(QSize(80, 34), "BASIC_BLUE_RECT_BUTTON", tPainters::ButtonPixmap::GetPixmap),
        Job(QSize(80, 34), "BASIC_RED_RECT_BUTTON*DOWN**DISABLED*", tPainters::ButtonPixmap::GetPixmap),
        Job(QSize(24, 24), "LED GREEN*ON*", tPainters::GetLED),
        Job(QSize(24, 24), "RADIO_BUTTON*OFF*", tPainters::GetRadioButton),
        Job(QSize(14, 14), "PAGER_DOT OFF", tPainters::GetPagerDot),
        Job(QSize(100, 100), "GLOW_EFFECT ROTARY", tPainters::SelectionGlow::GetPixmap),
        Job(QSize(24, 16), "EDITOR_ARROW UP ENABLED", tPainters::GetEditorArrow),
        Job(QSize(300, 200), "PANEL |-BGCOLOUR:#003366-| NORTH TITLE", tPainters::GetPanel),
        Job(QSize(100, 36), "TAB TOP_EDGE INACTIVE", tPainters::TabBackground::GetPixmap),
        Job(QSize(160, 30), "LIST_ITEM SELECTED NEXT SPECIAL", tPainters::GetListItem),
        Job(QSize(160, 30), "LIST_SELECTION", tPainters::GetListSelection),
        Job(QSize(100, 60), "VALUE_ACTIVE LABEL CUSTOM_#ff8000", tPainters::GetValueBackground),
    };
    return mix;
}

// Each image of `mix` painted from scratch.
void PaintMix(benchmark::State& state, const std::vector<sPaintJob>& mix)
{
    for (auto _ : state) {
        for (const sPaintJob& job : mix) {
            benchmark::DoNotOptimize(job.mPaint(job.mSize));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(mix.size()));
}

// Baseline: the same images, each a new transparent image with one
// antialiased rounded rectangle painted on it.
void PaintPlainImages(benchmark::State& state, const std::vector<sPaintJob>& mix)
{
    for (auto _ : state) {
        for (const sPaintJob& job : mix) {
            QImage image(job.mSize, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::gray);
            painter.drawRoundedRect(QRectF(QPointF(0, 0), job.mSize), 5, 5);
            painter.end();
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(mix.size()));
}

void BM_SwitchAndSurfacePainters(benchmark::State& state)
{
    PaintMix(state, SwitchAndSurfaceMix());
}
BENCHMARK(BM_SwitchAndSurfacePainters);

void BM_SwitchAndSurfacePlainImages(benchmark::State& state)
{
    PaintPlainImages(state, SwitchAndSurfaceMix());
}
BENCHMARK(BM_SwitchAndSurfacePlainImages);

// The meter and continuous-control painters as an editor window asks for
// them: meters with and without numbers, a stereo half, cells, fader caps
// and tracks, pans and knobs.
const std::vector<sPaintJob>& MeterAndControlMix()
{
    using tPainters = cBasicGraphicsFactory;
    const auto sizeOnly = [](QImage (*paint)(QSize)) {
        return [paint](QSize size, const QString&) { return paint(size); };
    };
    static const std::vector<sPaintJob> mix = {
        Job(QSize(20, 200), "METER_STYLE_DEFAULT**-15360**0**5120**NUMERICAL_SCALE", tPainters::GetMeter),
        Job(QSize(12, 200), "GR_METER**-15360**0**5120", tPainters::GetMeter),
        Job(QSize(10, 200), "METER_STEREO_STYLE_DEFAULT RIGHT **-15360**0**5120**NUMERICAL_SCALE",
            tPainters::GetStereoMeter),
        Job(QSize(12, 200), "SQUARE_THREE_COLOUR_METER**-15360**0**5120", tPainters::MeterGradient::GetPixmap),
        Job(QSize(30, 200), "METER_SCALE LEFT**-15360**0**5120", tPainters::GetMeterScaleLabels),
        Job(QSize(40, 20), "CELL_STEREO", tPainters::GetCell),
        Job(QSize(40, 20), "FADER_STYLE_DEFAULT_KNOB", sizeOnly(tPainters::GetFaderKnob)),
        Job(QSize(100, 300), "FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE**1.0**0**20", tPainters::GetFaderBackground),
        Job(QSize(60, 40), "PAN ACTIVE", tPainters::GetPan),
        Job(QSize(48, 48), "ROTARY GREEN*ON*", tPainters::GetRotary),
        Job(QSize(48, 48), "ROTARY_DIAL", sizeOnly(tPainters::GetRotaryDial)),
    };
    return mix;
}

void BM_MeterAndControlPainters(benchmark::State& state)
{
    // The numbered scales, labels, cells, pans and fader scales draw text.
    cFontManager::Init(1.0f);
    PaintMix(state, MeterAndControlMix());
}
BENCHMARK(BM_MeterAndControlPainters);

void BM_MeterAndControlPlainImages(benchmark::State& state)
{
    PaintPlainImages(state, MeterAndControlMix());
}
BENCHMARK(BM_MeterAndControlPlainImages);

} // namespace
