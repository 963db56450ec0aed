// A look-up table of four curves corrects the picture: the common curve first, then each
// colour's own.
#include "imagingtestsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace imagingtest {
namespace {

using namespace qyvImage;

using CurveFunction = std::function<int(int curve, int level)>;

// A table VARIANT of 256 levels by 4 curves; dimensions and type can be changed to spoil it.
class Table {
public:
    // SafeArrayCreate sets the array up in the first dimension's order, so with levels first the
    // 256 bytes of one curve lie together and the next curve follows. Passing other dimensions or
    // another type gives a table that differs from the accepted one in that point alone.
    explicit Table(const CurveFunction& curve, std::uint32_t levels = 256, std::uint32_t curves = 4,
                   VARTYPE type = VT_UI1)
    {
        VariantInit(&m_value);
        const SAFEARRAYBOUND bounds[] = {{levels, 0}, {curves, 0}};
        m_value.vt = VT_ARRAY | type;
        m_value.parray = SafeArrayCreate(type, 2, bounds);
        void* data = nullptr;
        SafeArrayAccessData(m_value.parray, &data);
        // Only byte elements are filled. For another type the loop body never runs, since the byte
        // offsets would not fit its elements.
        for (std::uint32_t k = 0; k < curves && type == VT_UI1; ++k) {
            for (std::uint32_t n = 0; n < levels; ++n)
                static_cast<std::uint8_t*>(data)[k * levels + n] = std::uint8_t(curve(int(k), int(n)));
        }
        // The array must be unlocked here, because VariantClear in the destructor refuses to
        // destroy a locked one.
        SafeArrayUnaccessData(m_value.parray);
    }
    ~Table() { VariantClear(&m_value); }
    // A copied table would hold the same array pointer, and both destructors would destroy it.
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // The reference is good only while the table lives. A temporary passed as Table(...).Value()
    // lasts until the whole ApplyLut expression ends, which is long enough.
    const VARIANT& Value() const { return m_value; }

private:
    VARIANT m_value;
};

int Identity(int, int level)
{
    return level;
}

// A curve function gets the curve's number, 0 for the common one, then 1 red, 2 green and 3 blue,
// and the level to map. It must answer within 0 to 255, as Table cuts the result to a byte.
struct CurveCase {
    const char* name;
    CurveFunction curve;
    QRgb in;
    QRgb out;
};

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, MapEveryPixel)
{
    const CurveCase& c = GetParam();
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(c.in);
    // PNG keeps the pixels exactly, so a difference in the lines below can only come from the
    // table.
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(picture, "png"));
    ComPtr<ILookupTable> table;
    ASSERT_EQ(image->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(table.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(table->ApplyLut(Table(c.curve).Value()), S_OK);
    QImage expected(3, 2, QImage::Format_RGB32);
    expected.fill(c.out);
    EXPECT_EQ(LinesOf(image.Get()), ExpectedLines(expected));
}

// CommonInverts turns 10, 120, 230 into 245, 135, 25 through curve 0 alone. CommonThenGreen fixes
// the order: green goes from 100 to 50 and then to 255 - 50 = 205, while the reverse order would
// give (255 - 100) / 2 = 77.
INSTANTIATE_TEST_SUITE_P(
    LookUpTable, Curves,
    ::testing::Values(
        CurveCase{"Identity", Identity, qRgb(10, 120, 230), qRgb(10, 120, 230)},
        CurveCase{"CommonInverts", [](int k, int n) { return k == 0 ? 255 - n : n; }, qRgb(10, 120, 230), qRgb(245, 135, 25)},
        CurveCase{"RedOnly", [](int k, int n) { return k == 1 ? n / 2 : n; }, qRgb(200, 120, 230), qRgb(100, 120, 230)},
        CurveCase{"BlueToWhite", [](int k, int n) { return k == 3 ? 255 : n; }, qRgb(10, 120, 0), qRgb(10, 120, 255)},
        // The colour curves take what the common curve gives.
        CurveCase{"CommonThenGreen", [](int k, int n) { return k == 0 ? n / 2 : k == 2 ? 255 - n : n; },
                  qRgb(100, 100, 100), qRgb(50, 205, 50)}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(LookUpTable, GreyTakesTheCommonCurveAndAlphaStays)
{
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.fill(100);
    ComPtr<IBitmapPersist> greyImage = ImageOf(Encoded(grey, "png"));
    ComPtr<ILookupTable> table;
    ASSERT_EQ(greyImage->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(table.ReleaseAndGetAddressOf())), S_OK);
    // The colour curves map everything to 0, so had one of them touched the grey picture it would
    // be black. Only the common curve counts: 100 + 20 = 120.
    ASSERT_EQ(table->ApplyLut(Table([](int k, int n) { return k == 0 ? n + 20 : 0; }).Value()), S_OK);
    // Lines carry three bytes a pixel for a grey picture too, hence six equal values for two
    // pixels. The depth is checked apart, as the lines do not show it.
    EXPECT_EQ(LinesOf(greyImage.Get()), (Lines{{120, 120, 120, 120, 120, 120}}));
    EXPECT_EQ(ShapeOf(greyImage.Get()).bits, 8);

    QImage clear(1, 1, QImage::Format_ARGB32);
    clear.setPixel(0, 0, qRgba(10, 20, 30, 77));
    ComPtr<IBitmapPersist> alpha = ImageOf(Encoded(clear, "png"));
    // The pointer is used again for the second image; ReleaseAndGetAddressOf first lets go of the
    // grey image's interface.
    ASSERT_EQ(alpha->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(table.ReleaseAndGetAddressOf())), S_OK);
    // All four curves invert, so a colour is turned over twice and comes back: red goes from 10 to
    // 245 and to 10 again.
    ASSERT_EQ(table->ApplyLut(Table([](int, int n) { return 255 - n; }).Value()), S_OK);
    const QImage saved = QImage::fromData(Saved(alpha.Get(), kFormatLossless)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(saved.pixel(0, 0), qRgba(10, 20, 30, 77));
}

TEST(LookUpTable, ChangedPixelsAreNoLongerTheLoadedBytes)
{
    const QByteArray file = Encoded(Pattern(5, 5), "jpeg");
    ComPtr<IBitmapPersist> image = ImageOf(file);
    ComPtr<ILookupTable> table;
    ASSERT_EQ(image->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(table.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(table->ApplyLut(Table([](int k, int n) { return k == 0 ? 255 - n : n; }).Value()), S_OK);
    // Once the pixels have changed, saving as is must give the same bytes as a lossless save and
    // not the JPEG that was loaded. Both saves come from one image, so the loss in the JPEG does
    // not matter.
    EXPECT_EQ(Saved(image.Get(), kFormatAsIs), Saved(image.Get(), kFormatLossless));
}

struct BadTable {
    const char* name;
    std::uint32_t levels;
    std::uint32_t curves;
    VARTYPE type;
};

class BadTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreRefusedAndChangeNothing)
{
    const BadTable& c = GetParam();
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(4, 3), "png"));
    // Taken before the call, because a refused table must leave the pixels as they were. The table
    // maps all levels to 0, so one applied by mistake would show as black.
    const Lines before = LinesOf(image.Get());
    ComPtr<ILookupTable> table;
    ASSERT_EQ(image->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(table.ReleaseAndGetAddressOf())), S_OK);
    EXPECT_EQ(table->ApplyLut(Table([](int, int) { return 0; }, c.levels, c.curves, c.type).Value()), E_INVALIDARG);
    EXPECT_EQ(LinesOf(image.Get()), before);
}

// Transposed has the right 1024 bytes, so only the two bounds can give it away. WideElements has
// the right bounds and is wrong in its element type alone.
INSTANTIATE_TEST_SUITE_P(LookUpTable, BadTables,
                         ::testing::Values(BadTable{"ThreeCurves", 256, 3, VT_UI1}, BadTable{"Transposed", 4, 256, VT_UI1},
                                           BadTable{"ShortCurves", 255, 4, VT_UI1}, BadTable{"WideElements", 256, 4, VT_I2}),
                         [](const ::testing::TestParamInfo<BadTable>& info) { return info.param.name; });

TEST(LookUpTable, NeedsATableAndAPicture)
{
    ComPtr<IBitmapPersist> image = NewImage();
    ComPtr<ILookupTable> table;
    ASSERT_EQ(image->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(table.ReleaseAndGetAddressOf())), S_OK);
    // The table is good here, so the refusal comes from the image holding no picture.
    EXPECT_EQ(table->ApplyLut(Table(Identity).Value()), E_UNEXPECTED);
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 5;
    // The image is still empty, yet the answer is E_INVALIDARG: an argument that is no table is
    // reported ahead of the missing picture. The number owns no memory, so it needs no
    // VariantClear.
    EXPECT_EQ(table->ApplyLut(number), E_INVALIDARG);
}

} // namespace
} // namespace imagingtest
