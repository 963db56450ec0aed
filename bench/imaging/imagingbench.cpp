// A 24-megapixel JPEG loaded and shrunk to a draft of 2 MB of 24-bit pixels, as the job
// document shrinks imported pictures to a byte budget, beside Qt's own fastest way to the
// same size: a reader told the size before it decodes. The full resize, which decodes every
// pixel and resamples, shows what the draft saves.

#include "com/classregistry.h"
#include "imaging/engine.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kDraftBytes = 2.0 * 1024 * 1024;

// The draft's size: both sides scaled by one factor so that width × height × 3 fits the budget.
QSize DraftSize()
{
    const double scale = std::sqrt(kDraftBytes / (double(kWidth) * kHeight * 3));
    return QSize(int(kWidth * scale), int(kHeight * scale));
}

// A photograph-like file: smooth gradients with fine texture, written once for the run.
class TestFile {
public:
    TestFile()
    {
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                line[x] = qRgb((x * 255 / kWidth + (x ^ y) % 17) & 0xFF, (y * 255 / kHeight + (x * y) % 13) & 0xFF, ((x + y) / 40) & 0xFF);
        }
        m_path = m_dir.filePath("picture.jpg");
        QImageWriter writer(m_path, "jpeg");
        writer.setQuality(90);
        m_ok = writer.write(picture);
        m_u16 = std::u16string(reinterpret_cast<const char16_t*>(m_path.utf16()), std::size_t(m_path.size()));
    }

    bool ok() const { return m_ok; }
    const QString& path() const { return m_path; }
    const char16_t* u16() const { return m_u16.c_str(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::u16string m_u16;
    bool m_ok = false;
};

const TestFile& File()
{
    static const TestFile file;
    return file;
}

// Loads the file and shrinks it with the engine's draft resize, or its full resize.
void EngineShrink(benchmark::State& state, bool draftOnly)
{
    qyvImage::RegisterImagingEngine();
    const QSize draft = DraftSize();
    if (!File().ok()) {
        state.SkipWithError("the test picture could not be written");
        return;
    }
    for (auto _ : state) {
        ComPtr<qyvImage::IImage> image;
        if (FAILED(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IImage,
                                    reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())))
            || FAILED(image->LoadFromFile(File().u16(), 0))
            || FAILED(draftOnly ? image->ResizeDraft(draft.width(), draft.height(), qyvImage::kBitsColour)
                                : image->Resize(draft.width(), draft.height(), qyvImage::kBitsColour))) {
            state.SkipWithError("the engine failed");
            return;
        }
        std::int32_t width = 0;
        image->GetWidth(&width);
        benchmark::DoNotOptimize(width);
    }
    state.SetLabel(QString("%1 x %2").arg(draft.width()).arg(draft.height()).toStdString());
}
BENCHMARK_CAPTURE(EngineShrink, Draft, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineShrink, Full, false)->Unit(benchmark::kMillisecond);

void QtScaledRead(benchmark::State& state)
{
    const QSize draft = DraftSize();
    if (!File().ok()) {
        state.SkipWithError("the test picture could not be written");
        return;
    }
    for (auto _ : state) {
        QImageReader reader(File().path());
        reader.setScaledSize(draft);
        const QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError("Qt's reader failed");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(QString("%1 x %2").arg(draft.width()).arg(draft.height()).toStdString());
}
BENCHMARK(QtScaledRead)->Unit(benchmark::kMillisecond);

} // namespace
