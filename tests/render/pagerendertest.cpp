/*
 * Draws pages, items and previews into small pictures and checks single pixels, the recorded draw
 * calls and the digests. The fixture PageRender turns colour management off and supplies a canvas
 * of a known colour; the placement, crop and digest fixtures build on it. TestPage keeps the
 * arguments of its draws, so a test can check frames, levels and flags without reading pixels.
 * Where pixels are read, the painter is ended or goes out of scope first, or the picture is handed
 * back by a helper. The digest tests rebuild the expected byte stream by hand and compare its MD5.
 */
#include "com/classregistry.h"
#include "com/multiinterfaceobject.h"
#include "designengine/designpage.h"
#include "designengine/graphicelements.h"
#include "designengine/imageitem.h"
#include "designengine/holderelements.h"
#include "designengine/toneprocesses.h"
#include "document/images/imagecropscale.h"
#include "foundation/archive/md5.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "imaging/imagerender.h"
#include "platform/designengine/designenginetestsupport.h"
#include "render/colorspace.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "render/pagedigest.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"
#include "icm/painterdc.h"
#include "testpage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace designenginetest;
using rendertest::TestPage;
using qyvImage::TQyvFrame;

constexpr std::int32_t kInch = qyvImage::kUnitInches;
// Differs from the white of a sheet and the greys of outline and fold, so a pixel of this colour
// was not drawn on.
const QRgb kBackground = qRgb(0x20, 0x40, 0xC0);

// Every test draws without colour management: the page model and the entries are under test,
// not the profiles.
class PageRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
    void SetUp() override
    {
        // The settings are shared by the whole process, so they are saved whole here and put back
        // in TearDown; otherwise a later test would run with colour management off.
        m_saved = GetColorManagementSettings();
        GetColorManagementSettings().Enabled = false;
        canvas.fill(kBackground);
    }
    void TearDown() override { GetColorManagementSettings() = m_saved; }

    // A page without children still paints its sheet white, which is what the tests look for on
    // the canvas.
    static ComPtr<IDesignElement> EmptyPage(double width, double height)
    {
        const ComPtr<IDesignPage> page = NewPage();
        const ComPtr<IDesignElement> element = ElementOf(page.Get());
        EXPECT_EQ(element->SetExtent({kInch, width, height, 0.0}), S_OK);
        return element;
    }

    // Larger than most device rectangles used here, so drawing that runs over the edge shows as a
    // changed background pixel.
    QImage canvas{300, 300, QImage::Format_RGB32};

private:
    ColorManagementSettings m_saved;
};

// --- where a printed page goes --------------------------------------------------------------

struct PlacementCase {
    const char* name;
    std::int32_t code;
    // The expected centre of the 4 × 6 page on the 8 × 10 paper, in inches from the top left
    // corner.
    double x;
    double y;
};

class PagePlacement : public PageRender, public ::testing::WithParamInterface<PlacementCase> {};

// Paper 8 × 10 inches, a page of 4 × 6: the margins are 2 across and 2 down.
TEST_P(PagePlacement, APageAsLargeAsThePaperStaysAndASmallerOneMovesToTheNamedSide)
{
    const PlacementCase c = GetParam();
    // A page that fills the paper has no margin to move in, so its centre is (4, 5) whatever the
    // code.
    EXPECT_EQ(PlacePageOnPaper(c.code, 8, 10, 8, 10), QPointF(4, 5));
    // Positions are centres: at the top left the centre is half the page in, 4 / 2 = 2 and 6 / 2 =
    // 3; at the bottom right it is 8 - 2 = 6 and 10 - 3 = 7.
    EXPECT_EQ(PlacePageOnPaper(c.code, 8, 10, 4, 6), QPointF(c.x, c.y));

    // At its own size: the whole paper maps onto the device, and the page frame is the placed one.
    TestPage page({kInch, 4, 6, 0}, EmptyPage(4, 6));
    QPainter painter(&canvas);
    const auto dc = MakeScreenDc(&painter);
    ThePrinterDevice device(dc.get(), c.code);
    // 80 by 100 pixels for 8 by 10 inches make 10 pixels an inch, so the centre of the paper, (4,
    // 5), has to land on (40, 50).
    RenderPrintPageAtSize(device, QRect(0, 0, 80, 100), page, {kInch, 8, 10, 0}, 0);
    ASSERT_EQ(page.draws.size(), 1u);
    const TestPage::DrawCall& call = page.draws[0];
    const TQyvFrame paper = MapFrameToDevice(call.context.context, {kInch, 4, 5, 8, 10, 0});
    EXPECT_DOUBLE_EQ(paper.x, 40);
    EXPECT_DOUBLE_EQ(paper.y, 50);
    EXPECT_DOUBLE_EQ(paper.width, 80);
    EXPECT_DOUBLE_EQ(paper.height, 100);
    // The frame of the call is still in inches on the paper; the context does the mapping to
    // pixels. That is why it is compared with the table directly.
    EXPECT_DOUBLE_EQ(call.frame.x, c.x);
    EXPECT_DOUBLE_EQ(call.frame.y, c.y);
    EXPECT_EQ(call.level, CPage::kLevelPrint);
    EXPECT_EQ(call.flags, 1u);
}

// Codes 0 and 1 both centre the page. Codes 2 to 5 name corners and move it on both axes, 6 to 9
// name sides and move it on one axis, leaving the other centred.
INSTANTIATE_TEST_SUITE_P(Codes, PagePlacement,
    ::testing::Values(PlacementCase{"Other", 0, 4, 5}, PlacementCase{"Centred", 1, 4, 5},
        PlacementCase{"TopLeft", 2, 2, 3}, PlacementCase{"BottomLeft", 3, 2, 7}, PlacementCase{"TopRight", 4, 6, 3},
        PlacementCase{"BottomRight", 5, 6, 7}, PlacementCase{"Left", 6, 2, 5}, PlacementCase{"Right", 7, 6, 5},
        PlacementCase{"Top", 8, 4, 3}, PlacementCase{"Bottom", 9, 4, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageRender, APrintedPageDrawsAtThePrintLevelWithTheMirrorInItsFlags)
{
    TestPage page({kInch, 8, 10, 0}, EmptyPage(8, 10));
    QPainter painter(&canvas);
    const auto dc = MakeScreenDc(&painter);
    ThePrinterDevice device(dc.get(), 1);
    // The two calls differ in their last argument alone, the mirror, so any difference in the
    // recorded flags comes from it.
    RenderPrintPage(device, QRect(0, 0, 80, 100), page, {kInch, 8, 10, 0}, {kInch, 4, 5, 8, 10, 0}, 1);
    RenderPrintPage(device, QRect(0, 0, 80, 100), page, {kInch, 8, 10, 0}, {kInch, 4, 5, 8, 10, 0}, 0);
    ASSERT_EQ(page.draws.size(), 2u);
    // The mirror adds the bit 0x20 to the 1 that a print without it has as well.
    EXPECT_EQ(page.draws[0].flags, 0x21u);
    EXPECT_EQ(page.draws[1].flags, 1u);
    EXPECT_EQ(page.draws[0].level, CPage::kLevelPrint);
    // The page frame lands on the whole device rectangle.
    const TQyvFrame placed = MapFrameToDevice(page.draws[1].context.context, page.draws[1].frame);
    EXPECT_NEAR(placed.width, 80, 1e-4);
    EXPECT_NEAR(placed.height, 100, 1e-4);
    // Ends the painter before the canvas is read.
    painter.end();
    EXPECT_EQ(canvas.pixel(40, 50), qRgb(255, 255, 255));
    // The device rectangle is 80 wide, so x = 90 lies beside the page and must be untouched.
    EXPECT_EQ(canvas.pixel(90, 50), kBackground);
}

// --- the page's own drawing -------------------------------------------------------------------

TEST_F(PageRender, APageWithoutARootDrawsNothingAndATurnedFrameIsFilledOverItsSwappedExtent)
{
    DrawContext context{};
    InitRenderContext(context.context, {0, 0, 100, 100});
    const RenderTarget target{};
    {
        // No root element is given, so Draw has nothing to show and must leave the canvas alone,
        // without even a white sheet.
        TestPage none({kInch, 1, 1, 0});
        QPainter painter(&canvas);
        const auto dc = MakeScreenDc(&painter);
        DisplayDevice device(dc.get());
        none.Draw(device, 0, context, {qyvImage::kUnitAbstract, 50, 50, 60, 20, 0}, target, 0);
    }
    EXPECT_EQ(canvas.pixel(50, 50), kBackground);

    // Draws one page on a fresh picture with the given rotation, counted in whole turns: 0.25 is a
    // quarter turn.
    const auto drawn = [&](double rotation) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(kBackground);
        TestPage page({kInch, 1, 1, 0}, EmptyPage(1, 1));
        QPainter painter(&image);
        const auto dc = MakeScreenDc(&painter);
        DisplayDevice device(dc.get());
        // The frame is given by its centre (50, 50) and is 60 wide and 20 high before it is
        // turned.
        page.Draw(device, 0, context, {qyvImage::kUnitAbstract, 50, 50, 60, 20, rotation}, target, 0);
        return image;
    };
    // A quarter turn makes the frame 20 wide and 60 high, covering x 40 to 60 and y 20 to 80: (50,
    // 25) is inside and (25, 50) outside. The half turn below covers x 20 to 80 and y 40 to 60, so
    // the two results swap.
    const QImage quarter = drawn(0.25);
    EXPECT_EQ(quarter.pixel(50, 25), qRgb(255, 255, 255));
    EXPECT_EQ(quarter.pixel(25, 50), kBackground);
    const QImage half = drawn(0.5);
    EXPECT_EQ(half.pixel(25, 50), qRgb(255, 255, 255));
    EXPECT_EQ(half.pixel(50, 25), kBackground);
}

// A colour-managed device that notes, for each item it is asked to match, whether the item's
// pixels are said to be sRGB; it then draws them as they are.
class SpaceNotingDevice final : public RenderDevice {
public:
    explicit SpaceNotingDevice(icm::DeviceContext* dc)
        : RenderDevice(dc, false, true, PrintSettingsProfile())
    {
    }
    // Called by the drawing code for an item about to be drawn. The source space is asked about
    // that very item, so the note tells what the page said of its pixels, not what the device
    // holds.
    bool SourceMatchesDevice(IcmSourceSpace& source, IUnknown* item) override
    {
        srgb.push_back(source.IsSpace(item, StandardColorSpace(1).get()));
        return true;
    }
    QString GetDeviceProfileName() override { return QStringLiteral("device.icc"); }

    // One entry per call of SourceMatchesDevice, in drawing order.
    std::vector<bool> srgb;
};

TEST_F(PageRender, APageWithoutADocumentDrawsItsItemsAsSrgb)
{
    DrawContext context{};
    InitRenderContext(context.context, {0, 0, 100, 100});
    const ComPtr<IDesignElement> photo = NewBitmapElement(40, 20, Qt::red);
    ASSERT_EQ(photo->SetExtent({kInch, 1, 1, 0}), S_OK);
    TestPage page({kInch, 1, 1, 0}, photo);
    QPainter painter(&canvas);
    const auto dc = MakeScreenDc(&painter);
    SpaceNotingDevice device(dc.get());
    page.Draw(device, 0, context, {qyvImage::kUnitAbstract, 50, 50, 60, 60, 0}, RenderTarget{}, 0);
    // Needed before the comparison below: with no calls at all, two empty lists would be equal and
    // the test would pass without having checked anything.
    ASSERT_FALSE(device.srgb.empty());
    EXPECT_EQ(device.srgb, std::vector<bool>(device.srgb.size(), true));
}

TEST_F(PageRender, APageWithoutADocumentLoadsNoImage)
{
    TestPage page({kInch, 1, 1, 0});
    // There is no document to look the id up in; the page answers with no image rather than an
    // error.
    EXPECT_FALSE(page.LoadItemImage(CObjectID(QStringLiteral("{00000000-0000-0000-0000-000000000001}"))));
}

// --- items into bitmaps, crops ----------------------------------------------------------------

QImage PixelsOf(qyvImage::IImage* image)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    image->GetWidth(&width);
    image->GetHeight(&height);
    QImage pixels(width, height, QImage::Format_RGB32);
    // Black shows up any pixel that the blit leaves out, since the tests that follow expect white
    // or a strong colour.
    pixels.fill(Qt::black);
    const auto render = As<qyvImage::IImageRender>(image, qyvImage::IID_IImageRender);
    QPainter painter(&pixels);
    EXPECT_EQ(render->Blit(&painter, pixels.rect(), QRect(), qyvImage::kSrcCopy), S_OK);
    return pixels;
}

// The box gives the limits, not the size: an item of 2 by 1 in a box of 1000 by 1000 comes out
// 1000 by 500. Without an item there is no aspect to keep, so the bitmap has the full size of the
// box.
TEST_F(PageRender, AnItemGoesIntoTheLargestBoxOfItsAspectOnWhite)
{
    const ComPtr<qyvImage::IImage> item = RenderItemToBitmap(nullptr, EmptyPage(2, 1).Get(), 1000, 1000);
    ASSERT_TRUE(item);
    std::int32_t bits = 0;
    item->GetBitDepth(&bits);
    EXPECT_EQ(bits, 24);
    const QImage pixels = PixelsOf(item.Get());
    EXPECT_EQ(pixels.size(), QSize(1000, 500));
    // The last pixel of the last row: white here means that the sheet reaches the far corner
    // without a dark edge from rounding.
    EXPECT_EQ(pixels.pixel(999, 499), qRgb(255, 255, 255));

    // A null item still gives a bitmap, all 300 by 200 of it, so a caller gets a blank picture and
    // not a null pointer.
    const ComPtr<qyvImage::IImage> none = RenderItemToBitmap(nullptr, nullptr, 300, 200);
    ASSERT_TRUE(none);
    const QImage blank = PixelsOf(none.Get());
    EXPECT_EQ(blank.size(), QSize(300, 200));
    EXPECT_EQ(blank.pixel(0, 0), qRgb(255, 255, 255));
}

// Without colour management the device draws a design item as one: the item itself.
TEST_F(PageRender, AnItemDrawnWithoutColourManagementShowsItsPixels)
{
    const ComPtr<IDesignElement> photo = NewBitmapElement(40, 20, Qt::red);
    ASSERT_EQ(photo->SetExtent({qyvImage::kUnitPixels, 40, 20, 0}), S_OK);
    // A small item is enlarged to its box: 40 by 20 grows by 2.5 to 100 by 50.
    const ComPtr<qyvImage::IImage> bitmap = RenderItemToBitmap(nullptr, photo.Get(), 100, 100);
    ASSERT_TRUE(bitmap);
    const QImage pixels = PixelsOf(bitmap.Get());
    EXPECT_EQ(pixels.size(), QSize(100, 50));
    EXPECT_EQ(pixels.pixelColor(50, 25), QColor(Qt::red));
}

struct CropCase {
    const char* name;
    int width;
    int height;
    ImageCropScale crop;
    // Where the whole image lies in the coordinates of the output. The output starts at (0, 0), so
    // a negative corner means that this much of the image is cut off.
    QRect destination;
};

// The trim sides count when trim is true; they are stored either way, and their order says nothing
// about which is the longer one.
ImageCropScale Crop(double x, double y, double scale, bool trim = false, int a = 1, int b = 1)
{
    ImageCropScale crop;
    crop.CropX = x;
    crop.CropY = y;
    crop.Scale = scale;
    crop.HasTrim = trim;
    crop.TrimX = a;
    crop.TrimY = b;
    return crop;
}

class CropDestinations : public PageRender, public ::testing::WithParamInterface<CropCase> {};

TEST_P(CropDestinations, PlaceTheWholeImageSoThatTheWindowFillsTheOutput)
{
    EXPECT_EQ(CropDestination(GetParam().width, GetParam().height, GetParam().crop), GetParam().destination);
}

// Offsets are parts of the image's own side: 0.1 of 100 is 10 pixels. At half size the height is
// 25, from 12.5 to 37.5, and comes out as 12 to 38, hence 26. A scale of 0 leaves no window and
// gives an empty rectangle. With a trim of 1 to 3 a 200 by 100 image keeps 200 by 66.7, so it
// starts (100 - 66.7) / 2 above the output, rounded to -17; a tall image has the same on the other
// axis.
INSTANTIATE_TEST_SUITE_P(Crops, CropDestinations,
    ::testing::Values(CropCase{"TenthRight", 100, 50, Crop(0.1, 0, 1), QRect(10, 0, 100, 50)},
        CropCase{"TenthUp", 100, 50, Crop(0, -0.1, 1), QRect(0, -5, 100, 50)},
        CropCase{"HalfSize", 100, 50, Crop(0, 0, 0.5), QRect(25, 12, 50, 26)},
        CropCase{"DoubleSize", 100, 50, Crop(0, 0, 2), QRect(-50, -25, 200, 100)},
        CropCase{"EmptyWindow", 100, 50, Crop(0, 0, 0), QRect()},
        CropCase{"WideTakesTheLargerSideFirst", 200, 100, Crop(0, 0, 1, true, 1, 3), QRect(0, -17, 200, 100)},
        CropCase{"TallTakesTheSmallerSideFirst", 100, 200, Crop(0, 0, 1, true, 1, 3), QRect(-17, 0, 100, 200)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageRender, CroppingKeepsTheIdentityMovesThePictureAndCutsToTheTrim)
{
    const ComPtr<qyvImage::IImage> image = NewBitmap(100, 50, Qt::red);
    // Compares pointers: a crop that changes nothing hands back the same object and makes no copy.
    EXPECT_EQ(CropImage(image.Get(), ImageCropScale()).Get(), image.Get());
    // A scale of 0 has an empty window, so there is no picture to return.
    EXPECT_FALSE(CropImage(image.Get(), Crop(0, 0, 0)));
    const ComPtr<qyvImage::IImage> moved = CropImage(image.Get(), Crop(0.1, 0, 1));
    ASSERT_TRUE(moved);
    const QImage pixels = PixelsOf(moved.Get());
    EXPECT_EQ(pixels.size(), QSize(100, 50));
    EXPECT_EQ(QColor(pixels.pixel(95, 25)).red(), 255);
    // The picture moved to the right, as the images view shows it: white shows at the left.
    EXPECT_EQ(pixels.pixel(5, 25), qRgb(255, 255, 255));
    // A square trim of 100 by 50 keeps the shorter side, which leaves 50 by 50.
    const ComPtr<qyvImage::IImage> trimmed = CropImage(image.Get(), Crop(0, 0, 1, true, 1, 1));
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(PixelsOf(trimmed.Get()).size(), QSize(50, 50));
}

// An image element that writes down every call it takes, in order; it stands as a design
// element through a real one.
class RecordingImageElement final : public MultiInterfaceObject<IBitmapGraphic, IImageCropScale, IImageAspectFit,
                                        IMaskHolder, IImageAttachment> {
public:
    // Static because the class factory calls Create with nothing but an interface id. The test has
    // to point both at live objects before the first element is made.
    static inline std::vector<std::string>* calls = nullptr;
    static inline IDesignElement* standIn = nullptr;
    // QueryInterface takes a reference of its own, so Release drops just the one from
    // construction. If the interface is refused, that Release destroys the element.
    static HRESULT Create(REFIID riid, void** ppv)
    {
        auto* element = new RecordingImageElement;
        const HRESULT hr = element->QueryInterface(riid, ppv);
        element->Release();
        return hr;
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // IUnknown is a base of several of the interfaces here, so the cast must name one of them;
        // using the same one each time keeps the object's identity stable.
        if (riid == IID_IUnknown || riid == IID_IBitmapGraphic)
            *ppv = static_cast<IBitmapGraphic*>(this);
        else if (riid == IID_IImageCropScale)
            *ppv = static_cast<IImageCropScale*>(this);
        else if (riid == IID_IImageAspectFit)
            *ppv = static_cast<IImageAspectFit*>(this);
        else if (riid == IID_IMaskHolder)
            *ppv = static_cast<IMaskHolder*>(this);
        else if (riid == IID_IImageAttachment)
            *ppv = static_cast<IImageAttachment*>(this);
        else if (riid == IID_IDesignElement)
            return standIn->QueryInterface(riid, ppv);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    HRESULT GetBitmap(qyvImage::IImage**) override { return E_NOTIMPL; }
    // Objects are noted as 1 or 0, given or null, so that the expected list needs no addresses.
    HRESULT SetBitmap(qyvImage::IImage* bitmap) override { return Note("bitmap", bitmap ? 1 : 0); }
    HRESULT PutOffsetX(double offset) override { return Note("offset x", offset); }
    HRESULT PutOffsetY(double offset) override { return Note("offset y", offset); }
    HRESULT PutScale(double scale) override { return Note("scale", scale); }
    HRESULT PutFirstSide(std::uint32_t side) override { return Note("first", side); }
    HRESULT PutSecondSide(std::uint32_t side) override { return Note("second", side); }
    HRESULT PutAspect(std::int32_t on) override { return Note("aspect", on); }
    HRESULT GetMask(IUnknown**) override { return E_NOTIMPL; }
    HRESULT PutMask(IUnknown* mask) override { return Note("mask", mask ? 1 : 0); }
    HRESULT GetAttachment(IUnknown**) override { return E_NOTIMPL; }
    HRESULT PutAttachment(IUnknown* object) override { return Note("attachment", object ? 1 : 0); }

private:
    // Private, so an element cannot live on the stack or be deleted directly; it goes through
    // Release.
    ~RecordingImageElement() override = default;
    static HRESULT Note(const char* what, double value)
    {
        // The number is written in its short form, so 0.75 becomes "scale 0.75" and the side 5
        // becomes "first 5".
        calls->push_back(std::string(what) + " " + QString::number(value).toStdString());
        return S_OK;
    }
};

TEST_F(PageRender, AnImageItemTakesTheCropThenTheOrientedAspectThenTheObjects)
{
    const ComPtr<IDesignElement> standIn = NewBitmapElement(2, 2, Qt::red);
    const ComPtr<IDesignElement> mask = NewBitmapElement(1, 1, Qt::blue);
    const ComPtr<IDesignElement> attachment = NewBitmapElement(1, 1, Qt::green);
    std::vector<std::string> calls;
    RecordingImageElement::calls = &calls;
    RecordingImageElement::standIn = standIn.Get();
    RegisterClassFactory(CLSID_BitmapElement, &RecordingImageElement::Create);
    const ComPtr<qyvImage::IImage> wide = NewBitmap(40, 20, Qt::red);
    // The trim 4 by 5 is turned to suit the image: a wide one gets 5 as its first side and 4 as
    // its second, while the tall one below gets 4 and then 5.
    const ComPtr<IDesignElement> item = CreateImageItem(wide.Get(), mask.Get(), attachment.Get(), Crop(0.25, -0.5, 0.75, true, 4, 5));
    const ComPtr<qyvImage::IImage> tall = NewBitmap(20, 40, Qt::red);
    CreateImageItem(tall.Get(), nullptr, nullptr, Crop(0, 0, 1, true, 4, 5));
    CreateImageItem(tall.Get(), nullptr, nullptr, Crop(0, 0, 1));
    // Puts the engine's own factory back, as the tests that run later in this process make real
    // bitmap elements.
    RegisterGraphicElements();

    EXPECT_EQ(item.Get(), standIn.Get());
    // Nine calls for the wide item, seven for the tall one and four for the one without a trim. A
    // null mask or attachment is not passed on at all, and without a trim neither the sides nor
    // the aspect are set.
    const std::vector<std::string> expected{"bitmap 1", "offset x 0.25", "offset y -0.5", "scale 0.75", "first 5",
        "second 4", "aspect 1", "mask 1", "attachment 1", "bitmap 1", "offset x 0", "offset y 0", "scale 1",
        "first 4", "second 5", "aspect 1", "bitmap 1", "offset x 0", "offset y 0", "scale 1"};
    EXPECT_EQ(calls, expected);
}

TEST_F(PageRender, TheEnginesImageItemShowsTheCroppedWindow)
{
    const ComPtr<qyvImage::IImage> image = NewBitmap(40, 20, Qt::red);
    // The offset is 0.25 of 40, or 10 pixels. In the item it moves the window, so the picture
    // covers x 0 to 30 and white shows at the right, while CropImage above moves the picture to
    // the right for the same sign.
    const ComPtr<IDesignElement> item = CreateImageItem(image.Get(), nullptr, nullptr, Crop(0.25, 0, 1));
    ASSERT_TRUE(item);
    const QImage pixels = Drawn(item.Get(), 40, 20, 0);
    EXPECT_EQ(pixels.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(pixels.pixelColor(35, 10), QColor(Qt::white));
}

// Returns an address without a reference: held lets go on return, and the item's own reference
// keeps the object alive. The callers compare the address and do not use the object.
IUnknown* HeldBy(IDesignElement* item, bool mask)
{
    ComPtr<IUnknown> held;
    if (mask)
        EXPECT_EQ(As<IMaskHolder>(item, IID_IMaskHolder)->GetMask(held.ReleaseAndGetAddressOf()), S_OK);
    else
        EXPECT_EQ(As<IImageAttachment>(item, IID_IImageAttachment)->GetAttachment(held.ReleaseAndGetAddressOf()), S_OK);
    return held.Get();
}

// The engine's element keeps both objects, and its copies do, yet writes neither: an item
// with them stores the bytes of one without.
TEST_F(PageRender, TheEnginesImageItemKeepsTheMaskAndTheAttachmentOutOfItsBytes)
{
    const ComPtr<qyvImage::IImage> image = NewBitmap(40, 20, Qt::red);
    const ComPtr<IDesignElement> mask = NewBitmapElement(1, 1, Qt::blue);
    const ComPtr<IDesignElement> attachment = NewBitmapElement(1, 1, Qt::green);
    const ComPtr<IDesignElement> item = CreateImageItem(image.Get(), mask.Get(), attachment.Get(), Crop(0.25, 0, 1));
    const ComPtr<IDesignElement> plain = CreateImageItem(image.Get(), nullptr, nullptr, Crop(0.25, 0, 1));
    ASSERT_TRUE(item && plain);
    ComPtr<IDesignElement> copy;
    // The copy is checked against the same addresses as the item: cloning shares the mask and the
    // attachment and does not duplicate them.
    ASSERT_EQ(item->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    for (IDesignElement* holder : {item.Get(), copy.Get()}) {
        EXPECT_EQ(HeldBy(holder, true), static_cast<IUnknown*>(mask.Get()));
        EXPECT_EQ(HeldBy(holder, false), static_cast<IUnknown*>(attachment.Get()));
    }
    // An item made without the objects answers S_OK with a null pointer, which HeldBy expects.
    EXPECT_EQ(HeldBy(plain.Get(), true), nullptr);
    EXPECT_EQ(HeldBy(plain.Get(), false), nullptr);
    // Both items have the same image and crop, so any byte written for the mask or the attachment
    // would make them differ.
    EXPECT_EQ(DataOf(item.Get()), DataOf(plain.Get()));
}

// --- previews ---------------------------------------------------------------------------------

TEST(PreviewLimits, ComeFromTheAverageCharacterWidth)
{
    const PreviewLimits limits = PreviewLimits::FromBaseUnits(QSize(7, 16));
    // The three limits are 10, 7 and 2 quarters of the width 7: 17.5, 12.25 and 3.5, each cut down
    // to a whole number.
    EXPECT_EQ(limits.foldFrom, 17);
    EXPECT_EQ(limits.largestFold, 12);
    EXPECT_EQ(limits.largestMargin, 3);
}

TEST_F(PageRender, APreviewShowsTheSheetTheOutlineAndTheTurnedCorner)
{
    // Fixed base units keep the fold and the margin the same whatever font the machine uses.
    const PreviewLimits limits = PreviewLimits::FromBaseUnits(QSize(8, 16));
    TestPage page({kInch, 2, 2, 0}, EmptyPage(2, 2));
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        const auto dc = MakeScreenDc(&painter);
        DisplayDevice device(dc.get());
        RenderPagePreview(device, QRect(0, 0, 300, 300), page, {qyvImage::kUnitRelative, 1.0, 1.0, 0}, true, limits);
    }
    // Fold 14 (at most 7 units of 8 / 4), margin 4; the sheet covers the whole rectangle.
    ASSERT_EQ(page.draws.size(), 1u);
    EXPECT_EQ(page.draws[0].level, CPage::kLevelPreview);
    // The page is recorded with its own width of 2 inches; the scaling to 300 pixels is left to
    // the context.
    EXPECT_DOUBLE_EQ(page.draws[0].frame.width, 2);
    EXPECT_EQ(canvas.pixel(150, 150), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(0, 150), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(canvas.pixel(299, 150), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(canvas.pixel(150, 299), qRgb(0x80, 0x80, 0x80));
    // The fold takes the 14 by 14 square at the top right, x from 286 and y to 14, split by a
    // diagonal. (297, 2) lies beyond it, where the background shows again; (290, 11) lies on the
    // turned flap; (285, 7) is the line at the flap's left edge, and (280, 7) is plain sheet.
    EXPECT_EQ(canvas.pixel(297, 2), kBackground);
    EXPECT_EQ(canvas.pixel(290, 11), qRgb(0xFA, 0xFA, 0xFA));
    EXPECT_EQ(canvas.pixel(285, 7), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(canvas.pixel(280, 7), qRgb(255, 255, 255));
}

TEST_F(PageRender, ANarrowPreviewHasNoFoldAndAPageWithoutSizeDrawsNothing)
{
    const PreviewLimits limits = PreviewLimits::FromBaseUnits(QSize(8, 16));
    TestPage page({kInch, 2, 2, 0}, EmptyPage(2, 2));
    {
        QPainter painter(&canvas);
        const auto dc = MakeScreenDc(&painter);
        DisplayDevice device(dc.get());
        // Folding is asked for here too, but a preview 20 pixels wide is too narrow for it.
        RenderPagePreview(device, QRect(0, 0, 20, 300), page, {qyvImage::kUnitRelative, 1.0, 1.0, 0}, true, limits);
        TestPage sizeless({kInch, 0, 2, 0}, EmptyPage(2, 2));
        // The page has a width of 0, so there is no aspect to fit; (200, 150), checked below, is
        // the middle of this rectangle.
        RenderPagePreview(device, QRect(100, 0, 200, 300), sizeless, {kInch, 2, 2, 0}, true, limits);
    }
    EXPECT_EQ(canvas.pixel(17, 150), qRgb(255, 255, 255));
    EXPECT_NE(canvas.pixel(18, 141), kBackground);
    EXPECT_EQ(canvas.pixel(200, 150), kBackground);
}

// --- the page digest --------------------------------------------------------------------------

std::string Hex(const PageDigest& digest)
{
    // The 16 bytes become 32 hex digits, so a failed comparison prints something readable.
    return QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex().toStdString();
}

class PageDigests : public PageRender {
protected:
    void SetUp() override
    {
        // The base has to run first, as it saves and switches off colour management.
        PageRender::SetUp();
        root = EmptyPage(8, 10);
        page = NewPage();
        // page ends up as another interface of root, so a child added through page is part of what
        // Digest sees.
        ASSERT_EQ(root->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())), S_OK);
    }
    PageDigest Digest()
    {
        // A new TestPage each time, over the same root: two digests can differ only through what
        // root holds.
        TestPage test({kInch, 8, 10, 0}, root);
        // This target stands for the whole page: for an empty root the record below holds the
        // centre (4, 5) and the extent 8 by 10.
        return ComputePageDigest(test, {kInch, 0, 0, 1, 1, 0});
    }
    // A hole that already has an image. One made without an image adds nothing to the digest, as a
    // test below shows.
    ComPtr<IDesignElement> Holder(QColor colour)
    {
        const auto hole = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
        EXPECT_EQ(hole->PutImage(NewBitmap(4, 3, colour).Get()), S_OK);
        return ElementOf(hole.Get());
    }

    ComPtr<IDesignElement> root;
    ComPtr<IDesignPage> page;
};

// The stream of a page seen through the target and nothing else.
QByteArray TargetRecord(const TQyvFrame& target)
{
    const qyvImage::FrameBytes bytes = qyvImage::WriteFrame(target);
    // The length 8 takes in the closing zero after the seven characters, which is part of the
    // record.
    QByteArray stream("target/", 8);
    stream.append(reinterpret_cast<const char*>(bytes.data()), 4);
    // Bytes 4 to 7 of the written frame are left out: 4 bytes come from the start and 40 from
    // offset 8 on.
    stream.append(reinterpret_cast<const char*>(bytes.data()) + 8, 40);
    return stream;
}

std::string HexOfMd5(const QByteArray& stream)
{
    PageDigest digest{};
    MD5Digest(digest, stream.constData(), std::size_t(stream.size()));
    return Hex(digest);
}

TEST_F(PageDigests, NoRootIsZeroAndAnEmptyRootItsTargetAlone)
{
    TestPage none({kInch, 8, 10, 0});
    // Without a root nothing is hashed and the digest stays all zero, which differs from the
    // digest of a page that is merely empty.
    EXPECT_EQ(ComputePageDigest(none, {kInch, 0, 0, 1, 1, 0}), PageDigest{});
    EXPECT_EQ(Hex(Digest()), HexOfMd5(TargetRecord({kInch, 4, 5, 8, 10, 0})));
}

TEST_F(PageDigests, ElementsOutsideOrOnlyTouchingTheTargetAndEmptyHoldersAddNothing)
{
    ASSERT_EQ(page->AddChild(NewBitmapElement(4, 4, Qt::red).Get(), u"outside", {kInch, 20, 20, 2, 2, 0}), S_OK);
    // Centre 9 and width 2 put its left edge at 8, exactly on the right edge of the page. Sharing
    // an edge does not count as being seen.
    ASSERT_EQ(page->AddChild(NewBitmapElement(4, 4, Qt::red).Get(), u"touching", {kInch, 9, 5, 2, 2, 0}), S_OK);
    const auto empty = Make<IDesignElement>(CLSID_HoleElement, IID_IDesignElement);
    ASSERT_EQ(page->AddChild(empty.Get(), u"empty", {kInch, 4, 5, 2, 2, 0}), S_OK);
    // The same value as for a page without children, so the three elements leave no trace in the
    // stream.
    EXPECT_EQ(Hex(Digest()), HexOfMd5(TargetRecord({kInch, 4, 5, 8, 10, 0})));
}

// Two pages may keep every element's frames and identity and still draw differently: what
// an element draws and the part of the page seen count too.
TEST_F(PageDigests, WhatIsDrawnAndThePartSeenChangeTheDigest)
{
    const ComPtr<IDesignElement> picture = NewBitmapElement(4, 4, Qt::red);
    ASSERT_EQ(page->AddChild(picture.Get(), u"picture", {kInch, 4, 5, 8, 10, 0}), S_OK);
    const ComPtr<IDesignElement> holder = Holder(Qt::red);
    ASSERT_EQ(page->AddChild(holder.Get(), u"photo", {kInch, 4, 5, 2, 2, 0}), S_OK);
    const PageDigest first = Digest();
    TestPage test({kInch, 8, 10, 0}, root);
    // Targets are given by their centre: 2 with a width of 4 is x 0 to 4, and the centre 6 below
    // is x 4 to 8.
    EXPECT_NE(ComputePageDigest(test, {kInch, 2, 5, 4, 10, 0}), first) << "the left half";
    EXPECT_NE(ComputePageDigest(test, {kInch, 2, 5, 4, 10, 0}), ComputePageDigest(test, {kInch, 6, 5, 4, 10, 0}))
        << "the two halves";

    // The bitmap changes inside the same element, whose frame and identity stay, so the digest has
    // to take in the content itself.
    ASSERT_EQ(As<IBitmapGraphic>(picture.Get(), IID_IBitmapGraphic)->SetBitmap(NewBitmap(4, 4, Qt::blue).Get()), S_OK);
    const PageDigest repainted = Digest();
    EXPECT_NE(repainted, first) << "another photo under the same identity";

    const auto images = As<IImageHolder>(holder.Get(), IID_IImageHolder);
    ASSERT_EQ(images->SetContent(NewBitmapElement(4, 4, Qt::green).Get()), S_OK);
    const PageDigest bound = Digest();
    EXPECT_NE(bound, repainted) << "bound content drawn in place of the image";
    ASSERT_EQ(images->SetContent(NewBitmapElement(4, 4, Qt::yellow).Get()), S_OK);
    const PageDigest yellow = Digest();
    EXPECT_NE(yellow, bound) << "another page's picture bound";
    // A new element with equal pixels gives the same digest, so bound content counts by what it
    // shows and not by which object it is.
    ASSERT_EQ(images->SetContent(NewBitmapElement(4, 4, Qt::yellow).Get()), S_OK);
    EXPECT_EQ(Digest(), yellow) << "the same picture bound again, as a page printed twice binds it";
}

TEST_F(PageDigests, AHoldersImagePlacementAndToneChangeTheDigest)
{
    const ComPtr<IDesignElement> holder = Holder(Qt::red);
    ASSERT_EQ(page->AddChild(holder.Get(), u"photo", {kInch, 4, 5, 2, 2, 0}), S_OK);
    const PageDigest first = Digest();
    EXPECT_NE(Hex(first), "d41d8cd98f00b204e9800998ecf8427e");
    // A repeat without changes must agree; otherwise the differences checked below would prove
    // nothing.
    EXPECT_EQ(Digest(), first);

    const auto images = As<IImageHolder>(holder.Get(), IID_IImageHolder);
    // From here one thing changes at a time, and the result is compared with the one just before
    // it, so that each change has to show on its own.
    ASSERT_EQ(images->PutImage(NewBitmap(4, 3, Qt::blue).Get()), S_OK);
    const PageDigest swapped = Digest();
    EXPECT_NE(swapped, first);

    ASSERT_EQ(images->PutFitting(MakeFittingRecord(kHolderFill)), S_OK);
    const PageDigest refitted = Digest();
    EXPECT_NE(refitted, swapped);

    const auto bw = Make<IDesignElement>(CLSID_BlackWhiteProcess, IID_IDesignElement);
    ASSERT_EQ(As<IProcessHolder>(holder.Get(), IID_IProcessHolder)->PutProcess(bw.Get()), S_OK);
    const PageDigest toned = Digest();
    EXPECT_NE(toned, refitted);
    // Changes the process after the holder has taken it; the digest must follow its settings, not
    // just the fact that there is one.
    ASSERT_EQ(As<IBlackWhiteTone>(bw.Get(), IID_IBlackWhiteTone)->PutContrastFactor(0.5f), S_OK);
    EXPECT_NE(Digest(), toned);
}

// The bytes of one composite holding an item, built by the encoding's table.
TEST_F(PageDigests, NestedCompositesFeedTheirPrefixThenTheirChildren)
{
    const ComPtr<IDesignElement> inner = EmptyPage(8, 10);
    const ComPtr<IDesignElement> item = NewMetafileElement(QByteArray("drawing"));
    ElementIdentity identity{};
    // A known identity, so that its 16 bytes can be put into the expected stream below.
    identity[0] = 0x5A;
    ASSERT_EQ(item->SetIdentity(identity), S_OK);
    ASSERT_EQ(As<IDesignPage>(inner.Get(), IID_IDesignPage)->AddChild(item.Get(), u"item", {kInch, 3, 3, 2, 2, 0}), S_OK);
    // The inner page has the size of the outer one and covers it, so the item keeps the same
    // numbers, centre (3, 3) and extent 2 by 2, on the outer page.
    ASSERT_EQ(page->AddChild(inner.Get(), u"inner", {kInch, 4, 5, 8, 10, 0}), S_OK);

    QByteArray stream;
    // Writes a frame in one of two forms: whole, with all 48 bytes, or the short form of 44, which
    // leaves out bytes 4 to 7 as TargetRecord does.
    const auto frame = [&](const TQyvFrame& f, bool whole) {
        const qyvImage::FrameBytes bytes = qyvImage::WriteFrame(f);
        stream.append(reinterpret_cast<const char*>(bytes.data()), 4);
        if (whole)
            stream.append(reinterpret_cast<const char*>(bytes.data()) + 4, 44);
        else
            stream.append(reinterpret_cast<const char*>(bytes.data()) + 8, 40);
    };
    // The target of an element is a four byte mark followed by the whole frame, unlike the page's
    // own record at the start of the stream.
    const auto target = [&](const TQyvFrame& f) {
        stream.append(QByteArray::fromHex("01000000"));
        frame(f, true);
    };
    const TQyvFrame innerFrame{kInch, 4, 5, 8, 10, 0};
    const TQyvFrame itemFrame{kInch, 3, 3, 2, 2, 0};
    stream.append(TargetRecord(innerFrame));
    // As with the other labels the length counts the closing zero: ten characters and one more.
    // The composite's own part is complete before its item begins.
    stream.append("composite/", 11);
    frame(innerFrame, false);
    target(innerFrame);
    stream.append("item/", 6);
    frame(itemFrame, false);
    target(itemFrame);
    // The identity goes in as raw bytes without a label, between the target and the content.
    stream.append(reinterpret_cast<const char*>(identity.data()), 16);
    // What the item draws: the digest of its stored form.
    stream.append("content/", 9);
    PageDigest content{};
    const QByteArray stored = DataOf(item.Get());
    MD5Digest(content, stored.constData(), std::size_t(stored.size()));
    stream.append(reinterpret_cast<const char*>(content.data()), 16);

    PageDigest expected{};
    MD5Digest(expected, stream.constData(), std::size_t(stream.size()));
    EXPECT_EQ(Hex(Digest()), Hex(expected));
}

} // namespace
