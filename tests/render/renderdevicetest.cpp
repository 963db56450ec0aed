/*
 * Draws small images through the screen, printer and preview devices and compares the pixels with
 * what lcms makes of them from the same profiles. Counting fakes supply the output profile and the
 * source spaces, so the tests also pin how often a device asks for them. Colour management and
 * print settings are global: the fixture restores the former, and tests that change the latter put
 * them back themselves. In the pixel tests the devices sit in inner blocks, so they are gone
 * before the image is read.
 */
#include "render/renderdevice.h"

#include "fakedevicecontext.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/colorprofilepath.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "document/printsettings/printsettings.h"
#include "icm/logcolorspace.h"
#include "icm/painterdc.h"
#include "imaging/icmdraw.h"
#include "render/colorprofile.h"
#include "render/colorpreviewdevice.h"
#include "render/colorspace.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "imaging/engine.h"
#include "shell/engineimage.h"
#include "support/picturedifference.h"
#include "support/temporarydatafolders.h"
#include "testprofiles.h"
#include "win/win32error.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <map>
#include <memory>

namespace {

using rendertest::FakeDeviceContext;

// The print settings' profile, counting how often it is asked.
class CountingOutputProfile final : public OutputProfileSource {
public:
    explicit CountingOutputProfile(QString profile)
        : m_profile(std::move(profile))
    {
    }
    // Mutable because the counted method is const and the devices are handed a const source.
    mutable int asked = 0;
    QString GetProfileName() const override
    {
        ++asked;
        return m_profile;
    }

private:
    QString m_profile;
};

// Each item's space by its address; items it does not know have none.
class TableSourceSpace final : public IcmSourceSpace {
public:
    std::map<IUnknown*, std::shared_ptr<ColorSpace>> spaces;
    int asked = 0;
    std::shared_ptr<ColorSpace> GetSpace(IUnknown* item) override
    {
        // Counts requests for unknown items too, so zero means the device never asked at all.
        ++asked;
        const auto found = spaces.find(item);
        return found == spaces.end() ? nullptr : found->second;
    }
};

// An item of a composite: pixels of its own, drawn into its part of the target.
class FakeItem final : public IUnknown {
public:
    QImage pixels;
    QRectF part;
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constants: the fakes live on the test's stack, and no Release may delete
    // them.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
};

// A composite that draws its items one by one, preparing each first.
class FakeComposite final : public qyvImage::IColorManagedDraw {
public:
    // Not owned; the items must outlive the draw.
    std::vector<FakeItem*> items;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != qyvImage::IID_IColorManagedDraw && riid != IID_IUnknown) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<qyvImage::IColorManagedDraw*>(this);
        return S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT DrawColorManaged(QPainter* painter, const QRectF&, qyvImage::IRenderIcmCallback* callback) override
    {
        for (FakeItem* item : items) {
            // Has to come before the pixels, because they are to be converted from the space of
            // the item named here. A failure ends the draw at once, with the remaining items left
            // out.
            const HRESULT hr = callback->PrepareItem(painter, item);
            if (FAILED(hr))
                return hr;
            icm::DrawPixels(painter, item->part, item->pixels);
        }
        return S_OK;
    }
};

// Saturated and mixed colours, each in a column of its own.
QImage Patch()
{
    // One entry per column, so the count must match the patch's width of 8. qRgb makes them
    // opaque, so alpha plays no part in the comparisons.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(40, 160, 220), qRgb(128, 128, 128),
        qRgb(250, 200, 30), qRgb(10, 10, 10), qRgb(255, 255, 255)};
    QImage patch(8, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 2; ++y)
            patch.setPixel(x, y, colours[x]);
    return patch;
}

// The caller closes the handle.
cmsHPROFILE Open(const QByteArray& bytes)
{
    return cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
}

// What lcms itself makes of the pixels, proofed through proof when it is given.
QImage EngineResult(const QImage& pixels, const QByteArray& source, const QByteArray& target, const QByteArray& proof)
{
    // Serves as the reference for the device tests. TYPE_BGRA_8 is the byte order of Format_ARGB32
    // on a little-endian machine.
    cmsHPROFILE from = Open(source);
    cmsHPROFILE to = Open(target);
    cmsHPROFILE through = proof.isEmpty() ? nullptr : Open(proof);
    // An empty proof gives a plain conversion. With one, cmsFLAGS_SOFTPROOFING is essential:
    // without that flag lcms ignores the proofing profile and returns an ordinary transform.
    cmsHTRANSFORM transform = through
        ? cmsCreateProofingTransform(from, TYPE_BGRA_8, to, TYPE_BGRA_8, through, INTENT_PERCEPTUAL, INTENT_PERCEPTUAL,
              cmsFLAGS_SOFTPROOFING | cmsFLAGS_COPY_ALPHA)
        : cmsCreateTransform(from, TYPE_BGRA_8, to, TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
    QImage result = pixels.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y)
        cmsDoTransform(transform, result.constScanLine(y), result.scanLine(y), static_cast<cmsUInt32Number>(result.width()));
    cmsDeleteTransform(transform);
    // The proof's handle is null when no proof was given, hence the check.
    for (cmsHPROFILE profile : {from, to, through})
        if (profile)
            cmsCloseProfile(profile);
    return result;
}

class RenderDevices : public ::testing::Test {
protected:
    // Leaves each test with the standard sRGB profile installed and its bytes read, a printer
    // profile both on disk and in memory, and colour management on with proofing off.
    void SetUp() override
    {
        ASSERT_TRUE(InstallStandardColorProfile());
        ASSERT_TRUE(ResolveColorProfilePath(QString::fromLatin1(kStandardColorProfileName), m_srgbPath));
        QFile srgb(m_srgbPath);
        ASSERT_TRUE(srgb.open(QIODevice::ReadOnly));
        m_srgbBytes = srgb.readAll();
        // A printer's space: a narrower gamut than the screen's.
        m_printerBytes = rendertest::TakeProfileBytes([] {
            const cmsCIExyY white {0.3457, 0.3585, 1.0};
            // These lie inside sRGB's triangle: red at x 0.60 against 0.64, green at y 0.55
            // against 0.60, blue at y 0.12 against 0.06. Saturated colours of the patch therefore
            // fall outside the printer's range, which makes proofing visible.
            const cmsCIExyYTRIPLE primaries {{0.60, 0.33, 1.0}, {0.32, 0.55, 1.0}, {0.17, 0.12, 1.0}};
            cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
            cmsToneCurve* curves[3] = {curve, curve, curve};
            cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
            cmsSetDeviceClass(profile, cmsSigOutputClass);
            rendertest::PutText(profile, cmsSigProfileDescriptionTag, "Test printer");
            // The profile keeps its own copy of the curve, so it can be freed here. It is freed
            // once, although the array names it three times.
            cmsFreeToneCurve(curve);
            return profile;
        }());
        m_printerPath = m_folders.filePath(QStringLiteral("printer.icc"));
        QFile printer(m_printerPath);
        ASSERT_TRUE(printer.open(QIODevice::WriteOnly));
        // The file object closes when SetUp ends, so the profile is complete on disk before a test
        // opens it by path.
        printer.write(m_printerBytes);
        // Saved before the first change, as TearDown writes the whole record back.
        m_saved = GetColorManagementSettings();
        GetColorManagementSettings().Enabled = true;
        GetColorManagementSettings().SoftProofing = false;
        // Zero is INTENT_PERCEPTUAL, the intent EngineResult uses; with another one the devices
        // and the reference would drift apart.
        GetColorManagementSettings().Intent = 0;
    }
    void TearDown() override { GetColorManagementSettings() = m_saved; }

    // The profile bytes behind a space, in the form EngineResult takes.
    static QByteArray SpaceBytes(const std::shared_ptr<ColorSpace>& space)
    {
        return space->GetHColorSpace(0)->GetProfile().Bytes();
    }

    TemporaryDataFolders m_folders;
    QString m_srgbPath;
    QByteArray m_srgbBytes;
    QString m_printerPath;
    QByteArray m_printerBytes;
    ColorManagementSettings m_saved;
};

// The two flags say whether each device still holds the context after construction; a refused one
// shows as a null GetDC.
struct TechnologyCase {
    const char* name;
    icm::Technology technology;
    bool screenKeeps;
    bool printerKeeps;
};

// Does without the RenderDevices fixture: the only drawing tried is on a refused context.
class DeviceTechnologies : public ::testing::TestWithParam<TechnologyCase> {};

TEST_P(DeviceTechnologies, EachDeviceKeepsOnlyTheContextsItDrawsOn)
{
    const TechnologyCase& c = GetParam();
    QStringList log;
    FakeDeviceContext dc(&log);
    dc.technology = c.technology;
    const CountingOutputProfile output(QStringLiteral("printer.icm"));
    // Both devices are given the same context, so the difference in what they keep comes from the
    // device alone.
    DisplayDevice screen(&dc, output);
    ThePrinterDevice printer(&dc, 5, output);
    EXPECT_EQ(screen.GetDC() != nullptr, c.screenKeeps);
    EXPECT_EQ(printer.GetDC() != nullptr, c.printerKeeps);
    EXPECT_EQ(printer.GetAlign(), 5);
    sRgbSourceSpace source;
    // A screen device without a context reports E_FAIL instead of throwing or drawing.
    if (!c.screenKeeps) {
        EXPECT_EQ(screen.DrawPixels(source, QImage(1, 1, QImage::Format_ARGB32), QRectF(0, 0, 1, 1)), E_FAIL);
    }
}

INSTANTIATE_TEST_SUITE_P(RenderDevice, DeviceTechnologies,
    ::testing::Values(TechnologyCase {"RasterDisplay", icm::Technology::RasterDisplay, true, true},
        TechnologyCase {"RasterPrinter", icm::Technology::RasterPrinter, false, true},
        TechnologyCase {"Plotter", icm::Technology::Plotter, false, true},
        TechnologyCase {"Metafile", icm::Technology::Metafile, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderDevices, PaintersOfImagesAreScreensAndRecordedPicturesAreRefused)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter onImage(&image);
    const auto imageDc = MakeScreenDc(&onImage);
    EXPECT_NE(DisplayDevice(imageDc.get()).GetDC(), nullptr);
    EXPECT_NE(ThePrinterDevice(imageDc.get(), 1).GetDC(), nullptr);
    QPicture picture;
    // Each painter is declared after what it paints on, and each context after its painter, so
    // they are destroyed in the opposite order and none outlives what it uses.
    QPainter onPicture(&picture);
    const auto pictureDc = MakeScreenDc(&onPicture);
    // The same outcome as the Metafile row of the table above, reached here with a real painter.
    EXPECT_EQ(DisplayDevice(pictureDc.get()).GetDC(), nullptr);
    EXPECT_EQ(ThePrinterDevice(pictureDc.get(), 1).GetDC(), nullptr);
}

TEST_F(RenderDevices, APrinterContextCarriesThePrintersChosenProfileElseSrgb)
{
    // The checks that follow use EXPECT, which carries on after a failure, so the line that
    // restores this copy is still reached.
    const PrinterSettings saved = GetPrintSettings().printer;
    QImage page(4, 4, QImage::Format_RGB32);
    QPainter painter(&page);
    QString name;
    GetPrintSettings().printer.SetProfileName(m_printerPath);
    // Each check makes a new context, so each one is built from the settings as they stand at that
    // moment. A return of 0 means the name was read.
    EXPECT_EQ(icm::ReadIcmProfile(*MakePrinterDc(&painter), name), 0u);
    EXPECT_EQ(name, m_printerPath);
    GetPrintSettings().printer.ClearProfileName();
    EXPECT_EQ(icm::ReadIcmProfile(*MakePrinterDc(&painter), name), 0u);
    // With no profile chosen the context carries the bare sRGB profile name, not a full path as
    // above.
    EXPECT_EQ(name, QString::fromLatin1(kStandardColorProfileName));
    GetPrintSettings().printer = saved;
}

TEST_F(RenderDevices, TheSrgbDeviceNamesItsProfileWithoutAskingTheContext)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    // Reading the profile from this context would fail, so a correct name cannot have come from
    // there.
    dc.profileReadError = ERROR_INVALID_HANDLE;
    sRgbDevice device(&dc);
    // Forgets whatever construction logged; only calls made by GetDeviceProfile count.
    log.clear();
    EXPECT_EQ(device.GetDeviceProfile(), QString::fromLatin1(kStandardColorProfileName));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(RenderDevices, AScreenItemWithoutASpaceNeedsAnOutputProfile)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    // The braces matter: with round brackets this line would declare a function. The empty name
    // means there is no output profile.
    const CountingOutputProfile none {QString()};
    DisplayDevice device(&dc, none);
    // The table stays empty, so the pixels have no space of their own and the device is left with
    // the output profile, which is empty as well.
    TableSourceSpace source;
    try {
        device.DrawPixels(source, QImage(1, 1, QImage::Format_ARGB32), QRectF(0, 0, 1, 1));
        FAIL() << "drawn without a profile";
    } catch (const CMyException& e) {
        // The cast makes the comparison unsigned; a failing HRESULT is a negative number.
        EXPECT_EQ(static_cast<std::uint32_t>(e.GetHResult()), 0x800707DBu);
    }
}

TEST_F(RenderDevices, WithColourManagementOffNoProfileIsAsked)
{
    // Switched off before the devices are built; TearDown turns it back to the saved state.
    GetColorManagementSettings().Enabled = false;
    QImage image(8, 2, QImage::Format_ARGB32);
    QPainter painter(&image);
    const auto dc = MakeScreenDc(&painter);
    const CountingOutputProfile output(m_printerPath);
    TableSourceSpace source;
    {
        DisplayDevice screen(dc.get(), output);
        EXPECT_EQ(screen.DrawPixels(source, Patch(), QRectF(0, 0, 8, 2)), S_OK);
        // Draws over the same area as the screen, so the pixel checked at the end is the
        // printer's, while the counters cover both devices.
        ThePrinterDevice printer(dc.get(), 1, output);
        EXPECT_EQ(printer.DrawPixels(source, Patch(), QRectF(0, 0, 8, 2)), S_OK);
    }
    painter.end();
    EXPECT_EQ(output.asked, 0);
    EXPECT_EQ(source.asked, 0);
    // Column 3 is the mixed colour (40, 160, 220). Grey, black or white would prove less, since a
    // conversion between RGB spaces can leave them as they are.
    EXPECT_EQ(image.pixel(3, 0), Patch().pixel(3, 0));
}

TEST_F(RenderDevices, ThePrinterSideIsComparedOncePerDeviceAndTheSourceOncePerItem)
{
    QImage image(8, 2, QImage::Format_ARGB32);
    // Gives the pixels a known start that differs from the patch, so a draw that does nothing
    // cannot pass.
    image.fill(Qt::black);
    QPainter painter(&image);
    const auto dc = MakeScreenDc(&painter);
    const CountingOutputProfile output(m_printerPath);
    FakeItem first;
    FakeItem second;
    first.pixels = second.pixels = Patch();
    // Both items cover the whole image, the second over the first.
    first.part = second.part = QRectF(0, 0, 8, 2);
    FakeComposite composite;
    composite.items = {&first, &second};
    TableSourceSpace source;
    // Both items share one space, read from the same file the output profile names, so source and
    // printer are equal and no conversion is due.
    source.spaces[&first] = source.spaces[&second] = ColorSpaceFromProfile(std::make_shared<ColorProfile>(m_printerPath));
    {
        ThePrinterDevice printer(dc.get(), 1, output);
        EXPECT_EQ(printer.DrawComposite(source, &composite, QRectF(0, 0, 8, 2)), S_OK);
    }
    painter.end();
    // Two items but one request: the device keeps the printer's side after the first. The source
    // is asked once for each item, which makes two.
    EXPECT_EQ(output.asked, 1);
    EXPECT_EQ(source.asked, 2);
    // In the printer's own space, the pixels go out untouched.
    EXPECT_EQ(image, Patch());
}

TEST_F(RenderDevices, ItemsOfTwoSetsAreEachConvertedFromTheirOwnSpace)
{
    // Twice the patch's width: the left 8 columns belong to one item, the right 8 to the other.
    QImage image(16, 2, QImage::Format_ARGB32);
    QPainter painter(&image);
    const auto dc = MakeScreenDc(&painter);
    FakeItem adobe;
    FakeItem srgb;
    adobe.pixels = srgb.pixels = Patch();
    adobe.part = QRectF(0, 0, 8, 2);
    srgb.part = QRectF(8, 0, 8, 2);
    FakeComposite composite;
    composite.items = {&adobe, &srgb};
    TableSourceSpace source;
    source.spaces[&adobe] = StandardColorSpace(2);
    source.spaces[&srgb] = StandardColorSpace(1);
    // Names the printer's profile, but proofing is off, so the expected pixels are computed
    // without it.
    const CountingOutputProfile output(m_printerPath);
    {
        DisplayDevice screen(dc.get(), output);
        EXPECT_EQ(screen.DrawComposite(source, &composite, QRectF(0, 0, 16, 2)), S_OK);
    }
    painter.end();
    // A difference of 1 is allowed for rounding. Each half is checked against its own source
    // space, so a device that kept the first item's space for the second would fail on the right
    // half.
    EXPECT_LE(LargestDifference(image.copy(0, 0, 8, 2), EngineResult(Patch(), SpaceBytes(source.spaces[&adobe]), m_srgbBytes, {})), 1);
    EXPECT_LE(LargestDifference(image.copy(8, 0, 8, 2), EngineResult(Patch(), SpaceBytes(source.spaces[&srgb]), m_srgbBytes, {})), 1);
    // Guards against a draw that converts nothing: the left half must have moved clearly away from
    // the raw patch.
    EXPECT_GT(LargestDifference(image.copy(0, 0, 8, 2), Patch()), 10);
}

struct PixelCase {
    const char* name;
    bool softProofing;
};

class MatchedPixels : public RenderDevices, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(MatchedPixels, AdobeRgbOnTheScreenIsWhatTheEngineMakesOfIt)
{
    // Set before the device is built, over the fixture's default of off.
    GetColorManagementSettings().SoftProofing = GetParam().softProofing;
    QImage image(8, 2, QImage::Format_ARGB32);
    QPainter painter(&image);
    const auto dc = MakeScreenDc(&painter);
    const CountingOutputProfile output(m_printerPath);
    TableSourceSpace source;
    const std::shared_ptr<ColorSpace> adobe = StandardColorSpace(2);
    // DrawPixels has no item to name, so the space for plain pixels is looked up under the null
    // key.
    source.spaces[nullptr] = adobe;
    {
        DisplayDevice screen(dc.get(), output);
        EXPECT_EQ(screen.DrawPixels(source, Patch(), QRectF(0, 0, 8, 2)), S_OK);
    }
    painter.end();
    const QImage expected =
        EngineResult(Patch(), SpaceBytes(adobe), m_srgbBytes, GetParam().softProofing ? m_printerBytes : QByteArray());
    EXPECT_LE(LargestDifference(image, expected), 1);
    // The output profile is needed only as the proof, so a plain conversion must not ask for it.
    EXPECT_EQ(output.asked, GetParam().softProofing ? 1 : 0);
    // The printer's narrower gamut shows: proofing is no plain conversion.
    const QImage plain = EngineResult(Patch(), SpaceBytes(adobe), m_srgbBytes, {});
    // Checks the reference rather than the device. Without proofing, plain and expected are the
    // same conversion, so the difference is 0 and both sides are false. With proofing it must
    // exceed 10, or the earlier comparison could not tell a proofed image from a plain one.
    EXPECT_EQ(LargestDifference(plain, expected) > 10, GetParam().softProofing);
}

INSTANTIATE_TEST_SUITE_P(RenderDevice, MatchedPixels,
    ::testing::Values(PixelCase {"Converted", false}, PixelCase {"SoftProofed", true}),
    [](const auto& info) { return std::string(info.param.name); });

class PreviewPixels : public RenderDevices, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PreviewPixels, ThePreviewsMatchFromSrgbAndProofOnlyWhenAsked)
{
    GetColorManagementSettings().SoftProofing = GetParam().softProofing;
    // Comes before the engine is asked for an image.
    qyvImage::RegisterImagingEngine();
    const ComPtr<qyvImage::IImage> image = NewEngineImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the engine image starts from exactly the patch's colours.
    Patch().save(&buffer, "PNG");
    ComPtr<qyvImage::IBitmapPersist> persist;
    ASSERT_EQ(image->QueryInterface(qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(persist->LoadFromMemory(png.constData(), static_cast<std::size_t>(png.size()), 24), S_OK);
    // Saved and changed only after the last ASSERT. An ASSERT leaves the test at once, and from
    // here on that would skip the restoring lines and leak the settings into later tests.
    const PrinterSettings saved = GetPrintSettings().printer;
    const PrintOutputKind savedKind = GetPrintSettings().outputKind;
    // The kind is set before the profile name, so the name is given while the printer is the
    // chosen output. The kind lies outside the printer record and needs a saved copy of its own.
    GetPrintSettings().outputKind = PrintOutputKind::Printer;
    GetPrintSettings().SetProfileName(m_printerPath);
    QImage shown(8, 2, QImage::Format_RGB32);
    {
        QPainter painter(&shown);
        // Declared after the painter, so it is destroyed first; the painter then ends with the
        // block, before shown is read.
        ColorPreviewDevice previews;
        previews.DrawImage(&painter, QRect(0, 0, 8, 2), image.Get());
    }
    GetPrintSettings().printer = saved;
    GetPrintSettings().outputKind = savedKind;
    // The source here is sRGB, the space the previews take the image to be in. With proofing off
    // this is a conversion from sRGB to sRGB, so only the proofed case moves the colours far.
    const QImage expected = EngineResult(Patch(), SpaceBytes(StandardColorSpace(1)), m_srgbBytes,
        GetParam().softProofing ? m_printerBytes : QByteArray());
    EXPECT_LE(LargestDifference(shown, expected), 1);
}

INSTANTIATE_TEST_SUITE_P(ColorPreviewDevice, PreviewPixels,
    ::testing::Values(PixelCase {"Matched", false}, PixelCase {"SoftProofed", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
