// The database key of a 24-megapixel bitmap, which runs the picture's pixel lines through
// the digest as the engine hands them out, beside the MD5 of the same pixel bytes already in
// memory: the lines' way should cost little more than the digest itself.

#include "document/documentbitmaps.h"
#include "document/subjects/bitmapkey.h"
#include "foundation/archive/md5.h"
#include "imaging/engine.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

QImage Picture()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < kWidth * 3; ++x)
            line[x] = uchar((x * 7 + y * 13) & 0xFF);
    }
    return picture;
}

void BM_CalcBitmapKey(benchmark::State& state)
{
    qyvImage::RegisterImagingEngine();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Picture().save(&buffer, "PNG", 100);
    const auto bitmap = LoadBitmapFromBytes(png);
    if (!bitmap) {
        state.SkipWithError("the engine cannot load the picture");
        return;
    }
    // The pixels are decoded before the first timed key, as for a bitmap in use.
    benchmark::DoNotOptimize(CalcBitmapKey(bitmap.Get()));
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcBitmapKey(bitmap.Get()));
    state.SetBytesProcessed(state.iterations() * std::int64_t(kWidth) * kHeight * 3);
}
BENCHMARK(BM_CalcBitmapKey)->Unit(benchmark::kMillisecond);

void BM_Md5OfPixelBytes(benchmark::State& state)
{
    const QImage picture = Picture();
    for (auto _ : state) {
        MD5Context digest;
        for (int y = 0; y < kHeight; ++y)
            digest.Update(picture.constScanLine(y), std::size_t(kWidth) * 3);
        std::array<std::uint8_t, 16> result{};
        digest.Final(result);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kWidth) * kHeight * 3);
}
BENCHMARK(BM_Md5OfPixelBytes)->Unit(benchmark::kMillisecond);

} // namespace
