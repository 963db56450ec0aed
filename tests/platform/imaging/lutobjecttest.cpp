// The engine's look-up-table object: its stored form, its modes and the table it hands out.
#include "imagingtestsupport.h"

#include "imaging/lutobject.h"

#include <gtest/gtest.h>

namespace imagingtest {
namespace {

using namespace qyvImage;

// Starts from the curves of a default object, which are the identity, and turns over only curve 2,
// green. The other three stay as they are, so a mix-up of curves shows in the tests.
LutObject Inverting()
{
    LutObject::Curves curves = LutObject().GetCurves();
    for (int n = 0; n < 256; ++n)
        curves[2][n] = std::uint8_t(255 - n);
    return LutObject(curves);
}

TEST(LutObject, TheStoredFormIsTheClassIdThenTheFourCurves)
{
    const QByteArray stored = Inverting().Save();
    ASSERT_EQ(stored.size(), 16 + 4 * 256);
    EXPECT_EQ(stored.left(16), QByteArray(reinterpret_cast<const char*>(&CLSID_LutObject), 16));
    // The green curve starts after the id and two curves, at byte 16 + 512 = 528.
    EXPECT_EQ(std::uint8_t(stored[16 + 2 * 256]), 255); // green, level 0
    EXPECT_EQ(std::uint8_t(stored[16 + 256 + 7]), 7);   // red is the identity

    const std::optional<LutObject> loaded = LutObject::Load(stored);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetCurves(), Inverting().GetCurves());
    // The 1040 bytes are used up by the id and the curves, so no mode is stored and a loaded
    // object has the input mode.
    EXPECT_EQ(loaded->GetMode(), LutObject::kInputMode);
}

struct ForeignCase {
    const char* name;
    QByteArray bytes;
};

class ForeignBytes : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignBytes, GiveNoObject)
{
    EXPECT_FALSE(LutObject::Load(GetParam().bytes));
}

// Flips one bit of the class id and keeps the length, so only the check of the id can refuse these
// bytes.
QByteArray OtherClass()
{
    QByteArray bytes = LutObject().Save();
    bytes[0] = char(bytes[0] ^ 1);
    return bytes;
}

// Short has 1039 bytes and Long 1041: the length must match exactly, and bytes left over at the
// end are not ignored.
INSTANTIATE_TEST_SUITE_P(LutObject, ForeignBytes,
                         ::testing::Values(ForeignCase{"Empty", QByteArray()}, ForeignCase{"OtherClass", OtherClass()},
                                           ForeignCase{"Short", LutObject().Save().chopped(1)},
                                           ForeignCase{"Long", LutObject().Save() + QByteArray(1, '\0')}),
                         [](const ::testing::TestParamInfo<ForeignCase>& info) { return info.param.name; });

TEST(LutObject, OnlyTheTwoModesAreTaken)
{
    LutObject object;
    EXPECT_TRUE(object.SetMode(LutObject::kOutputMode));
    EXPECT_FALSE(object.SetMode(0));
    EXPECT_FALSE(object.SetMode(3));
    // The refused values 0 and 3 must not disturb the mode set before them.
    EXPECT_EQ(object.GetMode(), LutObject::kOutputMode);
}

TEST(LutObject, ItsTableCorrectsAnImage)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 230));
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(picture, "png"));
    ComPtr<ILookupTable> lut;
    ASSERT_EQ(image->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(lut.ReleaseAndGetAddressOf())), S_OK);
    VARIANT table;
    VariantInit(&table);
    Inverting().GetTable(&table);
    EXPECT_EQ(table.vt, VT_ARRAY | VT_UI1);
    EXPECT_EQ(lut->ApplyLut(table), S_OK);
    // The caller owns the array that GetTable put into the variant and frees it here.
    VariantClear(&table);
    QImage expected(2, 1, QImage::Format_RGB32);
    // Only green moves, 255 - 120 = 135; red and blue pass through identity curves.
    expected.fill(qRgb(10, 135, 230));
    EXPECT_EQ(LinesOf(image.Get()), ExpectedLines(expected));
}

} // namespace
} // namespace imagingtest
