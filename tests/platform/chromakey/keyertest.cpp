// Our own keyer: profiles it writes read back, a green screen is cleared, opaque and garbage
// regions win over the colour, and texts it cannot read fail.
#include "chromakey/keyer.h"
#include "chromakey/profile.h"
#include "chromakey/server.h"
#include "com/classregistry.h"
#include "storage/comptr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using chromakey::KeyProfile;

constexpr int kSize = 40;

// A green screen with a red square in its middle (10..29 both ways).
QImage GreenPicture()
{
    QImage picture(kSize, kSize, QImage::Format_RGB32);
    picture.fill(qRgb(20, 200, 30));
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, qRgb(200, 30, 20));
    }
    return picture;
}

KeyProfile GreenProfile()
{
    KeyProfile profile;
    profile.red = 20;
    profile.green = 200;
    profile.blue = 30;
    profile.tolerance = 30;
    profile.softness = 20;
    return profile;
}

int AlphaAt(const QImage& keyed, int x, int y)
{
    return qAlpha(keyed.pixel(x, y));
}

TEST(KeyProfile, MadeAndReadBackIsTheSameAndKeysAGreenPicture)
{
    const std::string text = chromakey::WriteKeyProfile(GreenProfile());
    const std::optional<KeyProfile> read = chromakey::ReadKeyProfile(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, GreenProfile());

    const QImage keyed = chromakey::KeyPicture(GreenPicture(), *read, "", "", 0.0);
    ASSERT_EQ(keyed.format(), QImage::Format_ARGB32);
    EXPECT_EQ(AlphaAt(keyed, 2, 2), 0);
    EXPECT_EQ(AlphaAt(keyed, 20, 20), 255);
    EXPECT_EQ(qRed(keyed.pixel(20, 20)), 200);
}

TEST(KeyProfile, CommentsBlankLinesAndDefaultsAreTaken)
{
    const std::optional<KeyProfile> read
        = chromakey::ReadKeyProfile("# made by hand\r\n\r\n  brevanto-key\t1\r\nbacking 0 0 255\r\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->blue, 255);
    EXPECT_EQ(read->tolerance, KeyProfile().tolerance);
    EXPECT_EQ(read->softness, KeyProfile().softness);
}

struct UnreadableCase {
    const char* name;
    const char* text;
};

class UnreadableProfiles : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableProfiles, Fail)
{
    EXPECT_FALSE(chromakey::ReadKeyProfile(GetParam().text).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    KeyProfile, UnreadableProfiles,
    ::testing::Values(UnreadableCase{"Empty", ""}, UnreadableCase{"ForeignText", "OTHER KEYER PROFILE\nbacking 0 255 0\n"},
                      UnreadableCase{"OtherVersion", "brevanto-key 3\nbacking 0 255 0\n"},
                      UnreadableCase{"NoBacking", "brevanto-key 1\ntolerance 5\n"},
                      UnreadableCase{"ColourOutOfRange", "brevanto-key 1\nbacking 0 256 0\n"},
                      UnreadableCase{"MissingNumber", "brevanto-key 1\nbacking 0 255\n"},
                      UnreadableCase{"TrailingWord", "brevanto-key 1\nbacking 0 255 0 x\n"},
                      UnreadableCase{"NotANumber", "brevanto-key 1\nbacking 0 255 0\nsoftness soft\n"},
                      UnreadableCase{"GivenTwice", "brevanto-key 1\nbacking 0 255 0\nbacking 0 0 255\n"},
                      UnreadableCase{"UnknownSetting", "brevanto-key 1\nbacking 0 255 0\nspill 3\n"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST(KeyPicture, KeepsAnOpaqueRegionAndClearsAGarbageRegion)
{
    // Opaque: the top left corner of the screen; garbage: an ellipse over the right half
    // of the red square.
    const QImage keyed
        = chromakey::KeyPicture(GreenPicture(), GreenProfile(), " 0 0 0 100 100", " 1 500 250 750 750", 0.0);
    EXPECT_EQ(AlphaAt(keyed, 1, 1), 255);
    EXPECT_EQ(AlphaAt(keyed, 35, 35), 0);
    EXPECT_EQ(AlphaAt(keyed, 25, 20), 0);
    EXPECT_EQ(AlphaAt(keyed, 12, 20), 255);
}

TEST(KeyPicture, TurnsPixelsBackBeforeTestingRegions)
{
    // The garbage region is the top left quarter as marked; the picture was turned half a
    // turn since, so that quarter now lies bottom right.
    const QImage keyed = chromakey::KeyPicture(GreenPicture(), GreenProfile(), "", " 0 0 0 500 500", 0.5);
    EXPECT_EQ(AlphaAt(keyed, 25, 25), 0);
    EXPECT_EQ(AlphaAt(keyed, 12, 12), 255);
}

TEST(KeyPicture, MeasuresRegionsOnThePictureAsMarkedBeforeAQuarterTurn)
{
    // Marked on a 40 × 20 picture: the garbage region is its left half. A quarter turn
    // clockwise made it 20 × 40 with that half on top.
    QImage turned(20, 40, QImage::Format_RGB32);
    turned.fill(qRgb(200, 30, 20));
    const QImage keyed = chromakey::KeyPicture(turned, GreenProfile(), "", " 0 0 0 500 1000", 0.25);
    EXPECT_EQ(AlphaAt(keyed, 10, 5), 0);
    EXPECT_EQ(AlphaAt(keyed, 10, 19), 0);
    EXPECT_EQ(AlphaAt(keyed, 10, 21), 255);
    EXPECT_EQ(AlphaAt(keyed, 10, 35), 255);
}

TEST(ChromaKeyServer, ReportsTheBackingColourOfAReadableProfileOnly)
{
    chromakey::RegisterChromaKeyServer();
    ComPtr<chromakey::IChromaKeyServer> server;
    ASSERT_EQ(CoCreateInstance(chromakey::CLSID_ChromaKeyServer, nullptr, CLSCTX_ALL, chromakey::IID_IChromaKeyServer,
                               reinterpret_cast<void**>(server.ReleaseAndGetAddressOf())),
              S_OK);
    std::uint8_t red = 1;
    std::uint8_t green = 1;
    std::uint8_t blue = 1;
    EXPECT_EQ(server->GetBackingColour(&red, &green, &blue), E_UNEXPECTED);
    EXPECT_EQ(server->LoadProfile(chromakey::WriteKeyProfile(GreenProfile()).c_str()), S_OK);
    ASSERT_EQ(server->GetBackingColour(&red, &green, &blue), S_OK);
    EXPECT_EQ((std::array<int, 3>{red, green, blue}), (std::array<int, 3>{20, 200, 30}));
    EXPECT_EQ(server->LoadProfile("not a profile"), E_INVALIDARG);
    EXPECT_EQ(server->GetBackingColour(&red, &green, &blue), E_UNEXPECTED);
}

} // namespace
