// A 24-megapixel image drawn through the screen device from Adobe RGB (1998) to the screen's
// profile, against the same colour transform run directly over the same stripes on all cores.
// The device's rate as a share of the direct one is printed as "share_of_direct".
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/colorprofilepath.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "icm/logcolorspace.h"
#include "icm/painterdc.h"
#include "imaging/engine.h"
#include "imaging/imagerender.h"
#include "imaging/interfaces.h"
#include "render/colorspace.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "render/renderdevice.h"
#include "shell/engineimage.h"
#include "storage/comptr.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Hands out one fixed colour space whatever it is asked for. Both runs take their source profile
// from this class, so they convert from the same colours.
class AdobeSource final : public IcmSourceSpace {
public:
    std::shared_ptr<ColorSpace> GetSpace(IUnknown*) override { return m_space; }

private:
    std::shared_ptr<ColorSpace> m_space = StandardColorSpace(2);
};

// What both runs share. `folder` is declared first, so it exists before the constructor body uses
// it and is removed after the images are released.
struct Setting {
    Setting()
    {
        // Set before the profile is installed and looked up, so that XDG data paths lead into the
        // temporary folder and not to the user's own data.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("user"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(folder.filePath(QStringLiteral("system"))));
        InstallStandardColorProfile();
        GetColorManagementSettings().Enabled = true;
        GetColorManagementSettings().SoftProofing = false;
        pixels = QImage(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            // Neighbouring pixels differ, so no run of equal colours shortens the work: x = 300, y
            // = 10 gives red 44, green 10, blue 54.
            for (int x = 0; x < kWidth; ++x)
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
        }
        qyvImage::RegisterImagingEngine();
        image = NewEngineImage();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // BMP keeps the RGB values exactly, so the engine's image holds the same colours the
        // direct transform reads.
        pixels.save(&buffer, "BMP");
        ComPtr<qyvImage::IBitmapPersist> persist;
        image->QueryInterface(qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
        persist->LoadFromMemory(bytes.constData(), static_cast<std::size_t>(bytes.size()), 24);
        screen = QImage(kWidth, kHeight, QImage::Format_RGB32);
    }
    QTemporaryDir folder;
    QImage pixels;
    ComPtr<qyvImage::IImage> image;
    QImage screen;
};

Setting& TheSetting()
{
    // Built on the first call and kept until exit. Both runs call this before their timed loop, so
    // the building is not measured.
    static Setting setting;
    return setting;
}

// Left by DirectTransform for DisplayDeviceDraw; it stays 0 when the direct run was filtered out.
double g_directSeconds = 0.0;

void DirectTransform(benchmark::State& state)
{
    Setting& setting = TheSetting();
    QString srgbPath;
    ResolveColorProfilePath(QString::fromLatin1(kStandardColorProfileName), srgbPath);
    AdobeSource source;
    const QByteArray adobe = source.GetSpace(nullptr)->GetHColorSpace(0)->GetProfile().Bytes();
    cmsHPROFILE from = cmsOpenProfileFromMem(adobe.constData(), static_cast<cmsUInt32Number>(adobe.size()));
    cmsHPROFILE to = cmsOpenProfileFromFile(QFile::encodeName(srgbPath).constData(), "r");
    // One transform serves every stripe. The flags carry the fourth byte over unchanged and turn
    // off the cache of the last pixel.
    cmsHTRANSFORM transform = cmsCreateTransform(from, TYPE_BGRA_8, to, TYPE_BGRA_8, INTENT_PERCEPTUAL,
        cmsFLAGS_COPY_ALPHA | cmsFLAGS_NOCACHE);
    // Several stripes a thread let a thread that finishes early take another. Multiplying before
    // dividing spreads the remainder: 12 threads give 48 stripes starting at 0, 83, 166, 250 and
    // so on.
    const int stripes = QThread::idealThreadCount() * 4;
    std::vector<int> starts(static_cast<std::size_t>(stripes));
    for (int i = 0; i < stripes; ++i)
        starts[static_cast<std::size_t>(i)] = kHeight * i / stripes;
    QImage result(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        QtConcurrent::blockingMap(starts, [&](int start) {
            // The map passes only the start row, so the stripe's index is found by value; this
            // relies on the starts being distinct. The last stripe ends at kHeight.
            const auto index = static_cast<std::size_t>(std::find(starts.begin(), starts.end(), start) - starts.begin());
            const int end = index + 1 < starts.size() ? starts[index + 1] : kHeight;
            for (int y = start; y < end; ++y)
                cmsDoTransform(transform, setting.pixels.constScanLine(y), result.scanLine(y), kWidth);
        });
        g_directSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        benchmark::DoNotOptimize(result.constBits());
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}

void DisplayDeviceDraw(benchmark::State& state)
{
    Setting& setting = TheSetting();
    // Declared before the device context, so the painter outlives the context that draws through
    // it.
    QPainter painter(&setting.screen);
    const auto dc = MakeScreenDc(&painter);
    AdobeSource source;
    const QRect whole(0, 0, kWidth, kHeight);
    {
        // The engine decodes the image on its first draw; that is not what is measured.
        DisplayDevice warm(dc.get());
        warm.DrawImage(source, setting.image.Get(), whole, QRect(), qyvImage::kSrcCopy);
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        // Making the device is part of the measured time.
        DisplayDevice device(dc.get());
        if (device.DrawImage(source, setting.image.Get(), whole, QRect(), qyvImage::kSrcCopy) != S_OK)
            state.SkipWithError("the device did not draw");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
    // Direct 0.20 s against 0.25 s through the device gives 0.8. Without a direct time the counter
    // is left out.
    if (seconds > 0.0 && g_directSeconds > 0.0)
        state.counters["share_of_direct"] = g_directSeconds / seconds;
}

// Registered first because the other run divides by its time. Real time is used since the work is
// spread over pool threads, which the main thread's CPU time would miss.
BENCHMARK(DirectTransform)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DisplayDeviceDraw)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
