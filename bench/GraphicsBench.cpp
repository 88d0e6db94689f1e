#include "graphics/factory/GraphicsFactoryInterface.h"
#include "graphics/factory/ImageRequest.h"
#include "graphics/painters/BasicGraphicsFactory.h"

#include <QHash>
#include <QImage>
#include <QString>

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

} // namespace
