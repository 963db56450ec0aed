// The flip process: what it answers the engine, how it mirrors a raster line, and an engine
// image flipped through it.
#include "document/images/bmpprocflip.h"

#include "imaging/engine.h"
#include "imaging/rasterline.h"
#include "oleauto/bstr.h"
#include "oleauto/variant.h"
#include "storage/comptr.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

ComPtr<CBmpProcFlip> NewFlip()
{
    ComPtr<CBmpProcFlip> flip;
    // Attach takes the new object over without adding a reference of its own.
    flip.Attach(new CBmpProcFlip);
    return flip;
}

struct LineCase {
    const char* name;
    Bytes pixels;
    Bytes mirrored;
};

class MirroredLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(MirroredLines, SwapWholePixelsAndLeaveTheRest)
{
    // The buffer is the line header followed by the pixel bytes. The byte count in the header
    // tells ProcessLine where the line ends, so it is set before the call.
    Bytes raster(qyvImage::kRasterLineHeaderBytes + GetParam().pixels.size());
    qyvImage::SetRasterLineByteCount(raster.data(), std::uint16_t(GetParam().pixels.size()));
    std::copy(GetParam().pixels.begin(), GetParam().pixels.end(), qyvImage::RasterLinePixels(raster.data()));
    ASSERT_EQ(NewFlip()->ProcessLine(0, raster.data()), S_OK);
    // Compares only what follows the header.
    EXPECT_EQ(Bytes(raster.begin() + qyvImage::kRasterLineHeaderBytes, raster.end()), GetParam().mirrored);
}

// Pixels are three bytes and keep their inner order. Seven bytes hold 7 / 3 = 2 whole pixels,
// which change places, while the odd seventh byte stays last. With three pixels the middle one
// stays put.
INSTANTIATE_TEST_SUITE_P(CBmpProcFlip, MirroredLines,
                         ::testing::Values(LineCase{"ThreePixels", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {7, 8, 9, 4, 5, 6, 1, 2, 3}},
                                           LineCase{"FourPixels", {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4},
                                                    {4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1}},
                                           LineCase{"SevenBytes", {1, 2, 3, 4, 5, 6, 7}, {4, 5, 6, 1, 2, 3, 7}},
                                           LineCase{"OnePixel", {1, 2, 3}, {1, 2, 3}}),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(CBmpProcFlip, AnswersTheEnginesQuestions)
{
    const ComPtr<CBmpProcFlip> flip = NewFlip();
    VARIANT value;
    VariantInit(&value);
    ASSERT_EQ(flip->GetProperty(0, &value), S_OK);
    EXPECT_EQ(value.vt, VT_I2);
    EXPECT_EQ(value.iVal, 1);
    ASSERT_EQ(flip->GetProperty(1, &value), S_OK);
    EXPECT_EQ(value.vt, VT_I2);
    EXPECT_EQ(value.iVal, 5);
    // The variant still holds the 5 of the call before, so VT_EMPTY shows that an unknown property
    // resets it rather than leaving it alone.
    ASSERT_EQ(flip->GetProperty(2, &value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);

    qyvImage::RasterLayout layout{};
    ASSERT_EQ(flip->GetPixelLayout(&layout), S_OK);
    // These are byte offsets within a pixel: blue comes first, then green, then red.
    EXPECT_EQ((std::vector<int>{layout.red, layout.green, layout.blue}), (std::vector<int>{2, 1, 0}));
    // Starts at -1, so that the expected 0 can only have been written by the call.
    std::int32_t answer = -1;
    EXPECT_EQ(flip->GetLineOrder(&answer), S_OK);
    EXPECT_EQ(answer, 0);
    answer = -1;
    EXPECT_EQ(flip->GetLineAccess(&answer), S_OK);
    EXPECT_EQ(answer, 0);
    BSTR name = nullptr;
    ASSERT_EQ(flip->GetName(&name), S_OK);
    EXPECT_EQ(oleauto::ToQString(name), QString());
    // The caller owns the returned string and frees it.
    SysFreeString(name);
    EXPECT_EQ(flip->BeginProcess(), S_OK);
    EXPECT_EQ(flip->EndProcess(), S_OK);

    // The ComPtr gives back the reference that a successful QueryInterface added.
    ComPtr<qyvImage::IBitmapProcessRaster> raster;
    EXPECT_EQ(flip->QueryInterface(qyvImage::IID_IBitmapProcessRaster, reinterpret_cast<void**>(raster.ReleaseAndGetAddressOf())),
              S_OK);
}

// One method called with a null out pointer, the other arguments being valid.
struct NullCase {
    const char* name;
    std::function<HRESULT(CBmpProcFlip&)> call;
};

class NullPointers : public ::testing::TestWithParam<NullCase> {};

TEST_P(NullPointers, AreRefused)
{
    // The temporary ComPtr lives to the end of the full expression, so the object outlasts the
    // call made on it.
    EXPECT_EQ(GetParam().call(*NewFlip().Get()), E_POINTER);
}

INSTANTIATE_TEST_SUITE_P(
    CBmpProcFlip, NullPointers,
    ::testing::Values(NullCase{"Name", [](CBmpProcFlip& flip) { return flip.GetName(nullptr); }},
                      NullCase{"Property", [](CBmpProcFlip& flip) { return flip.GetProperty(0, nullptr); }},
                      NullCase{"LineOrder", [](CBmpProcFlip& flip) { return flip.GetLineOrder(nullptr); }},
                      NullCase{"Layout", [](CBmpProcFlip& flip) { return flip.GetPixelLayout(nullptr); }},
                      NullCase{"LineAccess", [](CBmpProcFlip& flip) { return flip.GetLineAccess(nullptr); }}),
    [](const ::testing::TestParamInfo<NullCase>& info) { return info.param.name; });

} // namespace
