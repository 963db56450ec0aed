// Our chroma-key engine: the profiles it reads come back the same, each sampling operation
// moves the profile so the sampled colours key as the operation asks, and samples of every
// shape give their colour.
#include "chromakey/chromakeyengine.h"
#include "chromakey/keyer.h"
#include "chromakey/profile.h"
#include "chromakey/samplecolor.h"
#include "oleauto/safearray.h"
#include "oleauto/variantvalue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using chromakey::KeyProfile;

// A two-dimensional VT_I4 array of the colours, one row.
VARIANT ArraySample(const std::vector<std::uint32_t>& colours, VARTYPE type = VT_I4)
{
    // The first bound is the number of colours and the second the single row, both counted from 0.
    const SAFEARRAYBOUND bounds[2] = {{std::uint32_t(colours.size()), 0}, {1, 0}};
    VARIANT sample;
    VariantInit(&sample);
    // The array belongs to the returned VARIANT, so the caller has to free it with VariantClear.
    sample.vt = VT_ARRAY | type;
    sample.parray = SafeArrayCreate(type, 2, bounds);
    void* data = nullptr;
    SafeArrayAccessData(sample.parray, &data);
    // Colours are written as 32-bit values, so the type must have 4-byte elements, as VT_I4 and
    // VT_UI4 do.
    std::copy(colours.begin(), colours.end(), static_cast<std::uint32_t*>(data));
    SafeArrayUnaccessData(sample.parray);
    return sample;
}

// The colour sits in the VARIANT itself, with no memory to free, so the result can be passed as a
// temporary.
VARIANT ColourSample(std::uint32_t colour)
{
    VARIANT sample;
    VariantInit(&sample);
    sample.vt = VT_I4;
    sample.lVal = std::int32_t(colour);
    return sample;
}

// Gets the profile by way of the engine's text, so each check also covers writing and reading it.
// Text that cannot be read fails the test, and the default profile is returned so that the test
// can go on.
KeyProfile ProfileOf(ChromaKeyEngine& engine)
{
    std::string text;
    EXPECT_EQ(engine.GetProfile(&text), S_OK);
    const std::optional<KeyProfile> read = chromakey::ReadKeyProfile(text);
    EXPECT_TRUE(read.has_value()) << text;
    return read.value_or(KeyProfile());
}

// The samples hold red in the lowest byte and QRgb holds blue there, so the channels are taken
// apart and put together again: 0x1EC814 gives red 0x14 = 20, green 0xC8 = 200 and blue 0x1E = 30.
QRgb Rgb(std::uint32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16);
}

constexpr std::uint32_t kGreen = 0x1EC814;      // RGB(20, 200, 30)
constexpr std::uint32_t kPaleGreen = 0x60C860;  // RGB(96, 200, 96): shadowed screen or spill
constexpr std::uint32_t kSkin = 0x80A0E0;       // RGB(224, 160, 128)

TEST(ChromaKeyEngine, ReadsBothVersionsAndGivesBackWhatItRead)
{
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    ASSERT_TRUE(engine);
    const std::string first = "brevanto-key 1\nbacking 20 200 30\ntolerance 30\nsoftness 20\n";
    ASSERT_EQ(engine->SetProfile(first), S_OK);
    // Compares the profiles and not the texts, so the engine is free to write the text in another
    // form than it was given.
    EXPECT_EQ(ProfileOf(*engine), *chromakey::ReadKeyProfile(first));

    KeyProfile full;
    full.algorithm = 2;
    full.spillMode = 1;
    full.spillRed = 1;
    full.spillGreen = 2;
    full.spillBlue = 3;
    full.matte = -7;
    full.spill = 40;
    full.detail = 9;
    // The fields set above have to survive being written, read by the engine and written again,
    // the negative matte included.
    ASSERT_EQ(engine->SetProfile(chromakey::WriteKeyProfile(full)), S_OK);
    EXPECT_EQ(ProfileOf(*engine), full);

    // A text it cannot read is refused and the loaded profile stays.
    EXPECT_EQ(engine->SetProfile("brevanto-key 2\nbacking 1 2\n"), E_INVALIDARG);
    // The refused text gives the backing two numbers instead of three. Nothing of it may have
    // reached the profile.
    EXPECT_EQ(ProfileOf(*engine), full);
    // The empty text is the starting profile.
    ASSERT_EQ(engine->SetProfile(""), S_OK);
    // Loading the empty text succeeds and leaves nothing of the earlier profile behind.
    EXPECT_EQ(ProfileOf(*engine), KeyProfile());
}

// One operation, the colour it samples and the test its result must pass. Alpha runs from 0, keyed
// out, to 255, kept whole.
struct OperationCase {
    const char* name;
    std::function<HRESULT(ChromaKeyEngine&, const VARIANT&)> run;
    std::uint32_t sampled;
    // What the sampled colour's alpha must be after the operation.
    std::function<bool(int alpha)> keyed;
    // Run first, to bring the profile where the operation has something to do.
    std::function<void(ChromaKeyEngine&)> prepare = nullptr;
};

class ChromaKeyEngineOperations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(ChromaKeyEngineOperations, KeyTheSampledColourAsAsked)
{
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    // Each case starts from the same profile. It is loaded before prepare runs, as loading it
    // later would undo what prepare did.
    ASSERT_EQ(engine->SetProfile("brevanto-key 1\nbacking 20 200 30\ntolerance 30\nsoftness 40\n"), S_OK);
    if (GetParam().prepare)
        GetParam().prepare(*engine);
    // Two equal pixels have that same colour as their mean, so the operation works on exactly the
    // colour checked below.
    VARIANT sample = ArraySample({GetParam().sampled, GetParam().sampled});
    ASSERT_EQ(GetParam().run(*engine, sample), S_OK);
    // The alpha is worked out from the profile read back, so an operation passes only if its
    // effect is stored there.
    const int alpha = chromakey::KeyAlpha(Rgb(GetParam().sampled), ProfileOf(*engine));
    EXPECT_TRUE(GetParam().keyed(alpha)) << alpha;
    VariantClear(&sample);

    // A sample without pixels changes nothing.
    VARIANT empty;
    // VariantInit leaves the type at VT_EMPTY, so there is no colour to work with. The operation
    // must refuse it and leave the profile it has just changed as it is.
    VariantInit(&empty);
    const KeyProfile before = ProfileOf(*engine);
    EXPECT_EQ(GetParam().run(*engine, empty), E_INVALIDARG);
    EXPECT_EQ(ProfileOf(*engine), before);
}

// CleanForeground and MatteSponge need pale green to be cleared first, or they could pass without
// doing anything; their prepare step does that with CleanBackground. CleanForeground must then
// bring it back whole, at 255, while MatteSponge only has to lift it above 0.
// MakeForegroundTransparent must end strictly between the two.
INSTANTIATE_TEST_SUITE_P(
    ChromaKeyEngine, ChromaKeyEngineOperations,
    ::testing::Values(
        OperationCase{"SampleBackgroundClearsTheSample", [](auto& e, auto& s) { return e.SampleBackground(s); },
                      kSkin, [](int a) { return a == 0; }},
        OperationCase{"CleanBackgroundClearsAShadowedScreen", [](auto& e, auto& s) { return e.CleanBackground(s); },
                      kPaleGreen, [](int a) { return a == 0; }},
        OperationCase{"CleanForegroundKeepsTheSampleWhole", [](auto& e, auto& s) { return e.CleanForeground(s); },
                      kPaleGreen, [](int a) { return a == 255; },
                      [](ChromaKeyEngine& e) { e.CleanBackground(ColourSample(kPaleGreen)); }},
        OperationCase{"MatteSpongeStopsClearingTheSample", [](auto& e, auto& s) { return e.MatteSponge(s); },
                      kPaleGreen, [](int a) { return a > 0; },
                      [](ChromaKeyEngine& e) { e.CleanBackground(ColourSample(kPaleGreen)); }},
        OperationCase{"MakeForegroundTransparentFadesTheSample",
                      [](auto& e, auto& s) { return e.MakeForegroundTransparent(s); }, kSkin,
                      [](int a) { return a > 0 && a < 255; }},
        OperationCase{"MoreMatteClearsMore", [](auto& e, auto& s) {
                          // The case asks what 21 steps do together. The results of the first 20
                          // are dropped and the last one is returned.
                          for (int i = 0; i < 20; ++i)
                              e.AdjustMatte(s, true);
                          return e.AdjustMatte(s, true);
                      },
                      kPaleGreen, [](int a) { return a == 0; }}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return info.param.name; });

TEST(ChromaKeyEngine, SpillSettingsMoveByTheirOperations)
{
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    VARIANT sample = ColourSample(kPaleGreen);
    ASSERT_EQ(engine->AdjustSpill(sample, true), S_OK);
    ASSERT_EQ(engine->AdjustSpill(sample, true), S_OK);
    ASSERT_EQ(engine->AdjustSpill(sample, false), S_OK);
    // Two steps up and one down come to one step up.
    EXPECT_EQ(ProfileOf(*engine).spill, 10);
    ASSERT_EQ(engine->AdjustDetail(sample, false), S_OK);
    EXPECT_EQ(ProfileOf(*engine).detail, -5);

    // Starts at a value that none of the modes below has, so a call that left it unwritten would
    // show.
    std::int32_t mode = -1;
    // Red is in the lowest byte, so 0x030201 means red 1, green 2 and blue 3. Choosing a colour
    // also switches the spill mode to 1, just as the defocus and complement calls below switch it
    // to 2 and 0.
    ASSERT_EQ(engine->SetSpillColor(0x030201), S_OK);
    ASSERT_EQ(engine->GetSpillMode(&mode), S_OK);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(ProfileOf(*engine).spillBlue, 3);
    ASSERT_EQ(engine->SetSpillDefocus(), S_OK);
    ASSERT_EQ(engine->GetSpillMode(&mode), S_OK);
    EXPECT_EQ(mode, 2);
    ASSERT_EQ(engine->SetSpillComplement(), S_OK);
    ASSERT_EQ(engine->GetSpillMode(&mode), S_OK);
    EXPECT_EQ(mode, 0);

    EXPECT_EQ(engine->SetAlgorithm(3), E_INVALIDARG);
    ASSERT_EQ(engine->SetAlgorithm(1), S_OK);
    EXPECT_EQ(ProfileOf(*engine).algorithm, 1);
}

TEST(ChromaKeyEngine, FineTuneReportsTheKeyedColourAndFoldsTheAdjustmentIn)
{
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    ASSERT_EQ(engine->SetProfile("brevanto-key 1\nbacking 20 200 30\ntolerance 30\nsoftness 20\n"), S_OK);
    std::uint32_t keyed = 0;
    float opacity = -1.0f;
    // The sample is the backing colour itself, so it must come out fully transparent.
    ASSERT_EQ(engine->FineTune(ColourSample(kGreen), 0, 0, 0, &keyed, &opacity), S_OK);
    EXPECT_EQ(opacity, 0.0f);
    ASSERT_EQ(engine->FineTune(ColourSample(kSkin), 0, 0, 0, &keyed, &opacity), S_OK);
    EXPECT_EQ(opacity, 1.0f);
    // A colour far from the backing has to pass through unchanged.
    EXPECT_EQ(keyed, kSkin);

    // The full L-poly takes all the spill out of a pale green.
    ASSERT_EQ(engine->FineTune(ColourSample(kPaleGreen), 1.0f, 0, 0, &keyed, &opacity), S_OK);
    // The adjustment is not just previewed: the factor 1.0 is now in the profile as a spill of
    // 100.
    EXPECT_EQ(ProfileOf(*engine).spill, 100);
    EXPECT_EQ(opacity, 1.0f);
    // Pale green is (96, 200, 96). Without spill its green comes down from 200 to 96, the level of
    // its red and blue.
    EXPECT_EQ((keyed >> 8) & 0xFF, 96u);

    VARIANT array = ArraySample({kGreen});
    // FineTune takes a single colour, so even an array of one pixel is refused, and so is a factor
    // of 1.5.
    EXPECT_EQ(engine->FineTune(array, 0, 0, 0, &keyed, &opacity), E_INVALIDARG);
    EXPECT_EQ(engine->FineTune(ColourSample(kGreen), 1.5f, 0, 0, &keyed, &opacity), E_INVALIDARG);
    VariantClear(&array);
}

TEST(ChromaKeyEngine, AutoComputeTakesTheBorderAsTheBackingAndScalesByTheFactors)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Rgb(kGreen));
    // The skin square covers 10 to 29 in both directions, which leaves a plain green border 10
    // pixels wide on each side.
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, Rgb(kSkin));
    }
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    ASSERT_EQ(engine->AutoCompute(picture, 0.5f, -0.5f), S_OK);
    const KeyProfile profile = ProfileOf(*engine);
    // The backing must be exactly the border's green, with none of the skin colour mixed in.
    EXPECT_EQ(qRgb(profile.red, profile.green, profile.blue), Rgb(kGreen));
    EXPECT_EQ(profile.tolerance, 90);
    EXPECT_EQ(profile.softness, 20);
    EXPECT_EQ(engine->AutoCompute(QImage(), 0, 0), E_INVALIDARG);
}

TEST(ChromaKeyEngine, AFailingFactoryGivesNoEngineAndAnEmptyOneBringsOursBack)
{
    // The engine's creator must hand on the factory's null, not fall back on the built-in engine.
    SetChromaKeyEngineFactory([] { return std::unique_ptr<ChromaKeyEngine>(); });
    EXPECT_FALSE(CreateChromaKeyEngine());
    // The factory is shared by the whole program, so it has to be reset here or later tests would
    // get no engine.
    SetChromaKeyEngineFactory({});
    EXPECT_TRUE(CreateChromaKeyEngine());
}

// A way to build a sample and the colour it must give, or -1 where it has none. Real colours go up
// to 0xFFFFFF, so -1 cannot be mistaken for one.
struct SampleCase {
    const char* name;
    std::function<VARIANT()> make;
    std::int32_t colour;
};

class SampleColours : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleColours, AreTheMeanOfTheirPixels)
{
    // Each run builds its own sample and clears it at the end.
    VARIANT sample = GetParam().make();
    EXPECT_EQ(chromakey::SampleColor(sample), GetParam().colour);
    if (sample.vt & VT_ARRAY) {
        // The same array by reference, as a caller's own VARIANT may hold it.
        VARIANT ref;
        VariantInit(&ref);
        // The element type and array flag stay as they were; only the way to reach the array
        // changes.
        ref.vt = VARTYPE(sample.vt | VT_BYREF);
        // Points into the sample, which still owns the array. So the sample is cleared only after
        // this use, and the reference is not cleared at all.
        ref.pparray = &sample.parray;
        EXPECT_EQ(chromakey::SampleColor(ref), GetParam().colour);
    }
    VariantClear(&sample);
}

// In the unsigned array the green sum of 255 over four pixels is 63.75. It must give 63, where
// rounding would give 64.
INSTANTIATE_TEST_SUITE_P(
    ChromaKeyEngine, SampleColours,
    ::testing::Values(
        SampleCase{"OneInteger", [] { return ColourSample(0x123456); }, 0x123456},
        SampleCase{"UnsignedArrayChannelsApart",
                   [] { return ArraySample({0x000001, 0x0000FF, 0x00FF00, 0x010000}, VT_UI4); },
                   // (1 + 255) / 4, (255) / 4, (1) / 4 each truncated
                   64 + 256 * 63 + 65536 * 0},
        SampleCase{"OneDimensionalArray",
                   [] {
                       VARIANT v;
                       VariantInit(&v);
                       v.vt = VT_ARRAY | VT_I4;
                       // The element type is accepted elsewhere, so it is the single dimension
                       // that leaves this array without a colour.
                       v.parray = SafeArrayCreateVector(VT_I4, 0, 2);
                       return v;
                   },
                   -1},
        SampleCase{"ADouble",
                   [] {
                       VARIANT v;
                       VariantInit(&v);
                       // A floating-point number is not converted to a colour, even when it is
                       // whole.
                       v.vt = VT_R8;
                       v.dblVal = 3.0;
                       return v;
                   },
                   -1}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

} // namespace
