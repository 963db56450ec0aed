// The element kinds a designer places: each is stored with its page and reads back whole,
// refuses damaged data, and draws what it stands for.
#include "designenginetestsupport.h"

#include "designengine/imageitem.h"

#include "designengine/barcodeelements.h"
#include "designengine/fillelement.h"
#include "designengine/graphicelements.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "designengine/textelements.h"
#include "designengine/toneprocesses.h"
#include "imaging/bitmapinterfaces.h"
#include "imaging/processinginterfaces.h"
#include "oleauto/bstr.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace designenginetest {
namespace {

class ElementKindsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

ComPtr<IDesignElement> Sepia(std::uint16_t hue)
{
    auto process = Make<ISepiaProcess>(CLSID_SepiaProcess, IID_ISepiaProcess);
    EXPECT_EQ(process->PutHue(hue), S_OK);
    auto tone = As<ISepiaTone>(process.Get(), IID_ISepiaTone);
    EXPECT_EQ(tone->PutStrength(0.6f), S_OK);
    EXPECT_EQ(tone->PutDensityGamma(0.8f), S_OK);
    EXPECT_EQ(tone->PutContrastFactor(0.2f), S_OK);
    return ElementOf(process.Get());
}

ComPtr<IDesignElement> BlackWhite()
{
    auto tone = Make<IBlackWhiteTone>(CLSID_BlackWhiteProcess, IID_IBlackWhiteTone);
    EXPECT_EQ(tone->PutDensityGamma(1.25f), S_OK);
    EXPECT_EQ(tone->PutContrastFactor(-0.1f), S_OK);
    return ElementOf(tone.Get());
}

ComPtr<IDesignElement> Cross()
{
    auto process = Make<ICrossProcess>(CLSID_CrossProcess, IID_ICrossProcess);
    EXPECT_EQ(process->PutSaturationFactor(0.3f), S_OK);
    EXPECT_EQ(process->PutContrastFactor(0.1f), S_OK);
    EXPECT_EQ(process->PutDensityGamma(0.9f), S_OK);
    return ElementOf(process.Get());
}

ComPtr<IDesignElement> Hole(ComPtr<IDesignElement> process, bool withImage)
{
    auto holder = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
    EXPECT_EQ(holder->PutFitting(MakeFittingRecord(kHolderFill)), S_OK);
    if (withImage) {
        EXPECT_EQ(holder->PutImage(NewBitmap(8, 6, QColor(200, 40, 40)).Get()), S_OK);
    }
    EXPECT_EQ(As<IProcessHolder>(holder.Get(), IID_IProcessHolder)->PutProcess(process.Get()), S_OK);
    return ElementOf(holder.Get());
}

// A grey mask, opaque (white) on its left half and clear (black) on its right.
ComPtr<qyvImage::IImage> HalfMask()
{
    QImage grey(8, 6, QImage::Format_Grayscale8);
    grey.fill(0);
    for (int y = 0; y < grey.height(); ++y)
        std::fill_n(grey.scanLine(y), grey.width() / 2, std::uint8_t(255));
    return BitmapOf(grey);
}

ComPtr<IDesignElement> Masked(ComPtr<IDesignElement> holder)
{
    EXPECT_EQ(As<IMaskHolder>(holder.Get(), IID_IMaskHolder)->PutMask(HalfMask().Get()), S_OK);
    return holder;
}

ComPtr<IDesignElement> LabeledHolder(const QString& label)
{
    auto holder = Make<ILabeledHolder>(CLSID_LabeledHolderElement, IID_ILabeledHolder);
    EXPECT_EQ(holder->PutLabel(oleauto::Variant(label).get()), S_OK);
    EXPECT_EQ(holder->PutName(label.toStdU16String().c_str()), S_OK);
    EXPECT_EQ(As<IProcessHolder>(holder.Get(), IID_IProcessHolder)->PutProcess(Cross().Get()), S_OK);
    return ElementOf(holder.Get());
}

ComPtr<IDesignElement> Fill(std::int32_t type, float angle, std::uint32_t from, std::uint32_t to, float opacity)
{
    auto fill = Make<IFillElement>(CLSID_FillElement, IID_IFillElement);
    EXPECT_EQ(fill->PutType(type), S_OK);
    EXPECT_EQ(fill->PutAngle(angle), S_OK);
    EXPECT_EQ(fill->PutColours(from, to), S_OK);
    EXPECT_EQ(fill->PutOpacity(opacity), S_OK);
    return ElementOf(fill.Get());
}

ComPtr<IDesignElement> Barcode(std::int32_t symbology, const QString& text, std::int32_t alignment = kAlignCentre)
{
    auto code = Make<IBarcodeElement>(CLSID_BarcodeElement, IID_IBarcodeElement);
    EXPECT_EQ(code->PutSymbology(symbology), S_OK);
    EXPECT_EQ(code->PutText(text.toStdU16String().c_str()), S_OK);
    EXPECT_EQ(code->PutCharactersPerInch(12), S_OK);
    EXPECT_EQ(code->PutColour(0x000080), S_OK);
    EXPECT_EQ(As<IElementAlignment>(code.Get(), IID_IElementAlignment)->PutAlignment(alignment), S_OK);
    return ElementOf(code.Get());
}

ComPtr<IDesignElement> QrCode(const QString& text)
{
    auto code = Make<IQrCodeElement>(CLSID_QrCodeElement, IID_IQrCodeElement);
    EXPECT_EQ(code->PutSymbology(kQrCode), S_OK);
    EXPECT_EQ(code->PutText(text.toStdU16String().c_str()), S_OK);
    EXPECT_EQ(code->PutColour(0x102030), S_OK);
    return ElementOf(code.Get());
}

// A names block of the given kind holding two rows.
ComPtr<IDesignElement> NamesBlock(REFCLSID clsid, REFIID iid)
{
    auto block = Make<IGroupNamesBlock>(clsid, iid);
    std::int32_t row = -1;
    EXPECT_EQ(block->AddRow(u"Back row", &row), S_OK);
    EXPECT_EQ(block->AddName(row, u"Ada"), S_OK);
    EXPECT_EQ(block->AddName(row, u"Grace"), S_OK);
    EXPECT_EQ(block->AddRow(u"Front row", &row), S_OK);
    EXPECT_EQ(block->AddName(row, u"Linus"), S_OK);
    EXPECT_EQ(block->PutSecondGap(40), S_OK);
    return ElementOf(block.Get());
}

// A text in two formats with a labelled name, laid out to fit and wrap.
ComPtr<IDesignElement> Text()
{
    auto text = Make<IDesignTextFrame>(CLSID_DesignTextObject, IID_IDesignTextFrame);
    EXPECT_EQ(text->SetText(u"Hello\rGrace", -1), S_OK);
    qyvImage::TextCharFormat bold;
    bold.mask = qyvImage::kTextCharBold;
    bold.effects = qyvImage::kTextEffectBold;
    EXPECT_EQ(text->SetCharFormat(6, 5, bold), S_OK);
    EXPECT_EQ(text->SetLabel(6, 5, u"Name"), S_OK);
    EXPECT_EQ(text->SetFitToFrame(VARIANT_TRUE), S_OK);
    EXPECT_EQ(text->SetWordWrap(kWordWrapOn), S_OK);
    EXPECT_EQ(text->SetVerticalAlignment(kTextMiddle), S_OK);
    return ElementOf(text.Get());
}

// A curved text with a labelled word, spaced wide and set to the right.
ComPtr<IDesignElement> CurvedText()
{
    auto content = Make<IFormattedText>(CLSID_CurvedTextObject, IID_IFormattedText);
    EXPECT_EQ(content->InsertText(u"Class of 2027", -1), S_OK);
    EXPECT_EQ(As<ICurvedTextLabels>(content.Get(), IID_ICurvedTextLabels)->SetLabel(9, 4, u"Year"), S_OK);
    auto curved = As<ICurvedText>(content.Get(), IID_ICurvedText);
    EXPECT_EQ(curved->SetLetterSpacing(1.25), S_OK);
    EXPECT_EQ(curved->SetHorizontalAlignment(2), S_OK);
    return ElementOf(content.Get());
}

struct KindCase {
    const char* name;
    std::function<ComPtr<IDesignElement>()> make;
};

class StoredKindTest : public ElementKindsTest, public ::testing::WithParamInterface<KindCase> {};

// Stored in a template's "@Images" and opened again, each kind holds what it held; cut short,
// its data is refused and the element keeps what it had.
TEST_P(StoredKindTest, ReopensEqualAndRefusesCutData)
{
    const ComPtr<IDesignElement> element = GetParam().make();
    const ComPtr<IDesignElement> child = StoredAndReopened(element.Get());
    ASSERT_TRUE(child);
    CLSID original{}, read{};
    ASSERT_EQ(As<IElementData>(element.Get(), IID_IElementData)->GetClassId(&original), S_OK);
    ASSERT_EQ(As<IElementData>(child.Get(), IID_IElementData)->GetClassId(&read), S_OK);
    EXPECT_EQ(read, original);
    const QByteArray bytes = DataOf(element.Get());
    EXPECT_EQ(DataOf(child.Get()), bytes);

    auto data = As<IElementData>(child.Get(), IID_IElementData);
    EXPECT_EQ(data->LoadData(bytes.left(bytes.size() - 1)), E_DESIGN_BAD_DATA);
    EXPECT_EQ(DataOf(child.Get()), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredKindTest,
    ::testing::Values(KindCase{"EmptyHole", [] { return Hole({}, false); }},
                      KindCase{"HoleWithImageAndSepia", [] { return Hole(Sepia(200), true); }},
                      KindCase{"HoleWithBlackWhite", [] { return Hole(BlackWhite(), false); }},
                      KindCase{"LabeledHolderWithCross", [] { return LabeledHolder("Portrait"); }},
                      KindCase{"MaskedHole", [] { return Masked(Hole(Sepia(200), true)); }},
                      KindCase{"MaskedLabeledHolder", [] { return Masked(LabeledHolder("Portrait")); }},
                      KindCase{"MaskedPicture", [] { return Masked(NewBitmapElement(8, 6, QColor(200, 40, 40))); }},
                      KindCase{"SepiaProcess", [] { return Sepia(45); }},
                      KindCase{"Fountain", [] { return Fill(kFillFountain, 0.75f, 0x0000FF, 0xFF0000, 0.5f); }},
                      KindCase{"LinearBarcode", [] { return Barcode(kCodabar, "A1234B", kAlignRight); }},
                      KindCase{"QrCode", [] { return QrCode("https://example.org/q"); }},
                      KindCase{"NamesRows", [] { return NamesBlock(CLSID_GroupNamesElement, IID_IGroupNamesElement); }},
                      KindCase{"NamesColumns",
                               [] { return NamesBlock(CLSID_GroupNamesVerticalElement, IID_IGroupNamesVerticalElement); }},
                      KindCase{"Text", [] { return Text(); }},
                      KindCase{"CurvedText", [] { return CurvedText(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SymbolCase {
    const char* name;
    std::int32_t symbology; // -1: a QR code
    const char* text;
};

class BarcodeReadBackTest : public ElementKindsTest, public ::testing::WithParamInterface<SymbolCase> {};

// What a barcode element draws is a symbol a reader decodes as the element's text.
TEST_P(BarcodeReadBackTest, DecodesAsItsText)
{
    const SymbolCase& c = GetParam();
    const ComPtr<IDesignElement> element = c.symbology < 0 ? QrCode(c.text) : Barcode(c.symbology, c.text);
    EXPECT_EQ(DecodedSymbol(element.Get(), c.symbology < 0, c.symbology == kExtendedCode39), c.text);
}

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeReadBackTest,
                         ::testing::Values(SymbolCase{"Code39", kCode39, "CODE-39 ABC"},
                                           SymbolCase{"ExtendedCode39", kExtendedCode39, "Lower case +a"},
                                           SymbolCase{"Code128", kCode128, "Mixed 128 text"},
                                           SymbolCase{"Interleaved2Of5", kInterleaved2Of5, "12345678"},
                                           SymbolCase{"Codabar", kCodabar, "A40156B"},
                                           SymbolCase{"QrCode", -1, "Subject 0042 / Portrait"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text its symbology cannot encode draws nothing rather than a wrong symbol.
TEST_F(ElementKindsTest, BarcodeOfUnencodableTextDrawsNothing)
{
    QImage pixels(200, 80, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    EXPECT_EQ(Barcode(kInterleaved2Of5, "12A")->Draw(&painter, QRectF(0, 0, 200, 80)), S_FALSE);
    painter.end();
    QImage white(200, 80, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(pixels, white);
}

// Left, centre and right put a narrow symbol at that side of a wide frame.
TEST_F(ElementKindsTest, BarcodeAlignmentPlacesTheSymbol)
{
    const auto firstDark = [](const QImage& pixels) {
        for (int x = 0; x < pixels.width(); ++x)
            if (qGray(pixels.pixel(x, pixels.height() / 2)) < 128)
                return x;
        return -1;
    };
    const int left = firstDark(Drawn(Barcode(kCode128, "AB", kAlignLeft).Get(), 800, 60, 0));
    const int centre = firstDark(Drawn(Barcode(kCode128, "AB", kAlignCentre).Get(), 800, 60, 0));
    const int right = firstDark(Drawn(Barcode(kCode128, "AB", kAlignRight).Get(), 800, 60, 0));
    EXPECT_EQ(left, 0);
    EXPECT_GT(centre, left);
    EXPECT_GT(right, centre);
}

struct ToneCase {
    const char* name;
    std::function<ComPtr<IDesignElement>()> process;
    std::function<void(QColor)> check;
};

class HoleToneTest : public ElementKindsTest, public ::testing::WithParamInterface<ToneCase> {};

// A hole draws its red image through its process.
TEST_P(HoleToneTest, DrawsItsImageThroughItsProcess)
{
    const QImage pixels = Drawn(Hole(GetParam().process(), true).Get(), 40, 30, 0);
    GetParam().check(pixels.pixelColor(20, 15));
}

INSTANTIATE_TEST_SUITE_P(
    Processes, HoleToneTest,
    ::testing::Values(ToneCase{"None", [] { return ComPtr<IDesignElement>(); },
                               [](QColor c) { EXPECT_EQ(c, QColor(200, 40, 40)); }},
                      ToneCase{"BlackWhite", [] { return BlackWhite(); },
                               [](QColor c) {
                                   EXPECT_EQ(c.red(), c.green());
                                   EXPECT_EQ(c.green(), c.blue());
                               }},
                      ToneCase{"Sepia", [] { return Sepia(200); },
                               [](QColor c) {
                                   EXPECT_NEAR(c.hsvHue(), 200, 3);
                                   EXPECT_GT(c.hsvSaturation(), 100);
                               }},
                      ToneCase{"Cross", [] { return Cross(); },
                               [](QColor c) {
                                   EXPECT_NE(c, QColor(200, 40, 40));
                                   EXPECT_GT(c.red(), c.green());
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A mask makes the held picture clear where it is dark, stretched over the picture; taking
// it away stores the holder as it was before it had one.
TEST_F(ElementKindsTest, AHoleShowsItsImageThroughItsMask)
{
    const ComPtr<IDesignElement> hole = Hole({}, true);
    const QByteArray unmasked = DataOf(hole.Get());
    Masked(hole);
    const QImage pixels = Drawn(hole.Get(), 40, 30, 0);
    EXPECT_EQ(pixels.pixelColor(5, 15), QColor(200, 40, 40));
    EXPECT_EQ(pixels.pixelColor(35, 15), QColor(Qt::white));
    ComPtr<IDesignElement> copy;
    ASSERT_EQ(hole->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Drawn(copy.Get(), 40, 30, 0).pixelColor(35, 15), QColor(Qt::white)) << "a copy keeps the mask";

    auto masks = As<IMaskHolder>(hole.Get(), IID_IMaskHolder);
    EXPECT_EQ(masks->PutMask(Hole({}, false).Get()), E_INVALIDARG) << "only a picture masks";
    ASSERT_EQ(masks->PutMask(nullptr), S_OK);
    EXPECT_EQ(DataOf(hole.Get()), unmasked);
    ComPtr<IUnknown> none;
    EXPECT_EQ(masks->GetMask(none.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(none);
}

// A picture element's mask works as a hole's: it is drawn through, stretched over a picture of
// another size, goes with the stored form and with a copy, and taking it away stores the
// element as it was before it had one.
TEST_F(ElementKindsTest, APictureShowsThroughItsMaskAlsoWhenStoredAndReopened)
{
    const ComPtr<IDesignElement> picture = NewBitmapElement(32, 24, QColor(200, 40, 40));
    const QByteArray unmasked = DataOf(picture.Get());
    Masked(picture);
    ComPtr<IDesignElement> copy;
    ASSERT_EQ(picture->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    const ComPtr<IDesignElement> reopened = StoredAndReopened(picture.Get());
    ASSERT_TRUE(reopened);
    for (IDesignElement* element : {picture.Get(), copy.Get(), reopened.Get()}) {
        const QImage pixels = Drawn(element, 40, 30, 0);
        EXPECT_EQ(pixels.pixelColor(5, 15), QColor(200, 40, 40));
        EXPECT_EQ(pixels.pixelColor(35, 15), QColor(Qt::white));
    }
    ComPtr<IUnknown> mask;
    ASSERT_EQ(As<IMaskHolder>(reopened.Get(), IID_IMaskHolder)->GetMask(mask.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(mask);

    ASSERT_EQ(As<IMaskHolder>(picture.Get(), IID_IMaskHolder)->PutMask(nullptr), S_OK);
    EXPECT_EQ(DataOf(picture.Get()), unmasked);
    EXPECT_EQ(Drawn(picture.Get(), 40, 30, 0).pixelColor(35, 15), QColor(200, 40, 40));
}

// An empty hole draws its placeholder; an element that is no process is refused as one, and
// so are a fitting outside fit, fill and stretch and tone values outside their ranges.
TEST_F(ElementKindsTest, HolderRefusesWhatItCannotHold)
{
    const ComPtr<IDesignElement> hole = Hole({}, false);
    EXPECT_EQ(Drawn(hole.Get(), 40, 30, 0).pixelColor(20, 5), QColor(0xD8, 0xD8, 0xD8));
    auto processes = As<IProcessHolder>(hole.Get(), IID_IProcessHolder);
    EXPECT_EQ(processes->PutProcess(Fill(kFillNormal, 0, 0, 0, 1).Get()), E_INVALIDARG);
    ComPtr<IDesignElement> none;
    EXPECT_EQ(processes->GetProcess(none.ReleaseAndGetAddressOf()), S_FALSE);
    auto fitting = As<IImageHolder>(hole.Get(), IID_IImageHolder);
    EXPECT_EQ(fitting->PutFitting(MakeFittingRecord(0)), E_INVALIDARG);
    EXPECT_EQ(fitting->PutFitting(MakeFittingRecord(4)), E_INVALIDARG);
    FittingRecord record{};
    ASSERT_EQ(fitting->GetFitting(&record), S_OK);
    EXPECT_EQ(FittingMode(record), kHolderFill);

    EXPECT_EQ(Make<ISepiaProcess>(CLSID_SepiaProcess, IID_ISepiaProcess)->PutHue(360), E_INVALIDARG);
    auto tone = Make<IBlackWhiteTone>(CLSID_BlackWhiteProcess, IID_IBlackWhiteTone);
    EXPECT_EQ(tone->PutDensityGamma(0.0f), E_INVALIDARG);
    EXPECT_EQ(tone->PutContrastFactor(1.0f), E_INVALIDARG);
    float gamma = 0;
    ASSERT_EQ(tone->GetDensityGamma(&gamma), S_OK);
    EXPECT_EQ(gamma, 1.0f);
}

// A fountain runs from its "from" colour where its angle enters the frame to its "to"
// colour where it leaves; a plain fill lies at its opacity over what is below.
TEST_F(ElementKindsTest, FillDrawsPlainAndFountain)
{
    const QImage across = Drawn(Fill(kFillFountain, 0.0f, 0x000000, 0xFFFFFF, 1.0f).Get(), 100, 20, 0);
    EXPECT_LT(qGray(across.pixel(2, 10)), 16);
    EXPECT_GT(qGray(across.pixel(97, 10)), 240);
    const QImage up = Drawn(Fill(kFillFountain, 0.25f, 0x0000FF, 0xFF0000, 1.0f).Get(), 20, 100, 0);
    EXPECT_GT(up.pixelColor(10, 97).red(), 240);
    EXPECT_GT(up.pixelColor(10, 2).blue(), 240);
    const QImage plain = Drawn(Fill(kFillNormal, 0.5f, 0x000000, 0xFFFFFF, 0.5f).Get(), 20, 20, 0);
    EXPECT_NEAR(qGray(plain.pixel(10, 10)), 128, 2);
}

// A bitmap element shows the window its crop names, fitted to its aspect while that is on;
// past the bitmap's edge it shows nothing. The window goes with a copy, and an element showing
// its whole bitmap keeps the bytes it had before windows existed.
TEST_F(ElementKindsTest, BitmapWindowMovesScalesAndKeepsItsAspect)
{
    const ComPtr<IDesignElement> element = NewBitmapElement(40, 20, Qt::red);
    const QByteArray whole = DataOf(element.Get());
    const auto crop = As<IImageCropScale>(element.Get(), IID_IImageCropScale);
    const auto aspect = As<IImageAspectFit>(element.Get(), IID_IImageAspectFit);
    ASSERT_EQ(crop->PutOffsetX(0.0), S_OK);
    ASSERT_EQ(crop->PutScale(1.0), S_OK);
    EXPECT_EQ(DataOf(element.Get()), whole);
    EXPECT_EQ(crop->PutScale(0.0), E_INVALIDARG);

    // A quarter to the right: the last quarter of the window lies past the bitmap.
    ASSERT_EQ(crop->PutOffsetX(0.25), S_OK);
    const QImage moved = Drawn(element.Get(), 40, 20, 0);
    EXPECT_EQ(moved.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(moved.pixelColor(35, 10), QColor(Qt::white));

    // Square, the window is as high as the bitmap and fits inside it.
    ASSERT_EQ(aspect->PutFirstSide(1), S_OK);
    ASSERT_EQ(aspect->PutSecondSide(1), S_OK);
    ASSERT_EQ(aspect->PutAspect(1), S_OK);
    EXPECT_EQ(Drawn(element.Get(), 40, 20, 0).pixelColor(35, 10), QColor(Qt::red));

    ComPtr<IDesignElement> copy;
    ASSERT_EQ(element->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(DataOf(copy.Get()), DataOf(element.Get()));
    EXPECT_NE(DataOf(copy.Get()), whole);
    ASSERT_EQ(aspect->PutAspect(0), S_OK);
    EXPECT_EQ(Drawn(copy.Get(), 40, 20, 0).pixelColor(35, 10), QColor(Qt::red));
    EXPECT_EQ(Drawn(element.Get(), 40, 20, 0).pixelColor(35, 10), QColor(Qt::white));
}

struct CopiedPictureCase {
    const char* name;
    std::function<ComPtr<qyvImage::IImage>()> make;
};

QImage Gradient(QImage::Format format)
{
    QImage pixels(24, 16, format);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixelColor(x, y, QColor(x * 10, y * 15, 200 - x * 5, 40 + x * 9));
    return pixels;
}

ComPtr<qyvImage::IImage> Loaded(const QImage& pixels, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, format);
    auto bitmap = Make<qyvImage::IBitmapPersist>(qyvImage::CLSID_Image, qyvImage::IID_IBitmapPersist);
    EXPECT_EQ(bitmap->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), 0), S_OK);
    return ComPtr<qyvImage::IImage>(bitmap.Get());
}

class CopiedPictureTest : public ElementKindsTest, public ::testing::WithParamInterface<CopiedPictureCase> {};

// A copy of a bitmap element holds what its stored form would give back, whatever the
// picture's depth, source or resolution, and a picture of its own: changing the original's
// afterwards leaves the copy as it was.
TEST_P(CopiedPictureTest, HoldsWhatItsStoredFormGivesAndAPictureOfItsOwn)
{
    const ComPtr<qyvImage::IImage> picture = GetParam().make();
    auto graphic = Make<IBitmapGraphic>(CLSID_BitmapElement, IID_IBitmapGraphic);
    ASSERT_EQ(graphic->SetBitmap(picture.Get()), S_OK);
    const ComPtr<IDesignElement> element = ElementOf(graphic.Get());
    const QByteArray stored = DataOf(element.Get());
    const QImage drawn = Drawn(element.Get(), 48, 32, 0);

    ComPtr<IDesignElement> copy;
    ASSERT_EQ(element->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(DataOf(copy.Get()), stored);
    EXPECT_EQ(Drawn(copy.Get(), 48, 32, 0), drawn);

    ASSERT_EQ(As<qyvImage::IImageProcessing>(picture.Get(), qyvImage::IID_IImageProcessing)->Invert(), S_OK);
    EXPECT_NE(DataOf(element.Get()), stored);
    EXPECT_EQ(DataOf(copy.Get()), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CopiedPictureTest,
    ::testing::Values(CopiedPictureCase{"Colour", [] { return BitmapOf(Gradient(QImage::Format_RGB32)); }},
                      CopiedPictureCase{"Grey", [] { return BitmapOf(Gradient(QImage::Format_Grayscale8)); }},
                      CopiedPictureCase{"WithAlpha", [] { return BitmapOf(Gradient(QImage::Format_ARGB32)); }},
                      CopiedPictureCase{"FromJpeg", [] { return Loaded(Gradient(QImage::Format_RGB32), "JPEG"); }},
                      CopiedPictureCase{"WithResolution",
                                        [] {
                                            const ComPtr<qyvImage::IImage> bitmap = BitmapOf(Gradient(QImage::Format_RGB32));
                                            EXPECT_EQ(As<qyvImage::IImageResolution>(bitmap.Get(), qyvImage::IID_IImageResolution)
                                                          ->SetResolution(300, 150),
                                                      S_OK);
                                            return bitmap;
                                        }}),
    [](const ::testing::TestParamInfo<CopiedPictureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace designenginetest
