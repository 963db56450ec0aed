// The document image cache with a processed draft of 2 MB of 24-bit pixels: the refresh that
// turns, corrects and saturates it, beside a lookup that finds it made. A hit should cost
// well under 1 % of the refresh, as the views look images up on every paint.

#include "document/images/documentimagecache.h"

#include "com/classregistry.h"
#include "imaging/engine.h"
#include "storage/comptr.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// 1024 × 683 × 3 bytes: the 2 MB draft the job keeps of an imported picture.
constexpr int kWidth = 1024;
constexpr int kHeight = 683;

ComPtr<qyvImage::IImage> Draft()
{
    qyvImage::RegisterImagingEngine();
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / kWidth, y * 255 / kHeight, (x ^ y) & 0xFF));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    ComPtr<qyvImage::IBitmapPersist> image;
    if (FAILED(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IBitmapPersist,
                                reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())))
        || FAILED(image->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), 0)))
        return nullptr;
    return ComPtr<qyvImage::IImage>(image.Get());
}

CColorCorrection Correction()
{
    CColorCorrection correction;
    correction.Red = 6;
    correction.Contrast = 4;
    correction.Saturation = 10;
    return correction;
}

// A fine turn of 1.5 degrees, as a slightly crooked photograph gets.
constexpr std::int32_t kRotation = 15;

void Refresh(benchmark::State& state)
{
    const ComPtr<qyvImage::IImage> draft = Draft();
    if (!draft) {
        state.SkipWithError("no draft");
        return;
    }
    DocumentImageCache cache(32);
    for (auto _ : state) {
        cache.Store("1", draft.Get(), Correction(), ImageChromaKey(), kRotation);
        benchmark::DoNotOptimize(cache.Lookup("1", false));
    }
}
BENCHMARK(Refresh)->Unit(benchmark::kMillisecond);

void Hit(benchmark::State& state)
{
    const ComPtr<qyvImage::IImage> draft = Draft();
    DocumentImageCache cache(32);
    cache.Store("1", draft.Get(), Correction(), ImageChromaKey(), kRotation);
    if (!draft || !cache.Lookup("1", false)) {
        state.SkipWithError("no processed draft");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.Lookup("1", false));
}
BENCHMARK(Hit)->Unit(benchmark::kMicrosecond);

} // namespace
