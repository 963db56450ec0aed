// The document image cache over a recording engine: what it keeps, what it drops, the order
// of the engine steps and what a failing step leaves.
#include "document/images/documentimagecache.h"

#include "recordingengine.h"

#include "chromakey/profile.h"
#include "chromakey/server.h"
#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "imaging/engine.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using recordingengine::NameOf;
using recordingengine::NewSource;
using recordingengine::TheScript;
using Calls = std::vector<std::string>;

constexpr std::int32_t kTenthsPerTurn = 3600;

// Each test runs over the recording engine, and the real one is put back afterwards. Tests that
// compare the call list without clearing it first rely on a fresh install starting with an empty
// record.
class DocumentImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override { recordingengine::InstallRecordingEngine(); }
    void TearDown() override { recordingengine::RestoreRealEngine(); }

    // A 10 × 10 source under the id, stored with the settings.
    void StoreSource(DocumentImageCache& cache, const std::string& id, const CColorCorrection& correction = {},
                     const ImageChromaKey& key = {}, std::int32_t rotation = 0)
    {
        // The source is named after the id, so the names of processed images can be traced back to
        // it. At three bytes a pixel it counts 300 bytes, the unit behind most byte totals below.
        cache.Store(CObjectID(QString::fromStdString(id)), NewSource(id, 10, 10).Get(), correction, key, rotation);
    }
};

// Colours 1 and 2 pick a backing hue of 120 and 240 degrees, as the SimpleKeys cases show. Colour
// 0 leaves the image unkeyed although the key is on.
ImageChromaKey SimpleKey(std::uint32_t colour)
{
    ImageChromaKey key;
    key.isOn = true;
    key.keyColor = colour;
    return key;
}

// The three colour parts differ from each other and from white, so a turn that fills with the
// profile's colour can be told from one that fills with the default, and swapped channels would
// show.
ImageChromaKey ProfileKey(bool withRegions)
{
    ImageChromaKey key;
    key.isOn = true;
    key.kind = ImageChromaKey::kEngineProfile;
    chromakey::KeyProfile profile;
    profile.red = 10;
    profile.green = 20;
    profile.blue = 30;
    key.profile = chromakey::WriteKeyProfile(profile);
    if (withRegions)
        key.opaque = {ChromaKeyRegion{ChromaKeyRegion::kRectangle, 1, 2, 3, 4}};
    return key;
}

// Red is always off its default, so there is always a lookup table to apply and a processed image
// is needed. The saturation step is added only when the argument is not 0.
CColorCorrection Correction(std::int32_t saturation)
{
    CColorCorrection correction;
    correction.Red = 5;
    correction.Saturation = saturation;
    return correction;
}

TEST_F(DocumentImageCacheTest, TheThirtyThirdStoreEvictsTheEntryUsedLongestAgo)
{
    DocumentImageCache cache(32);
    for (int i = 1; i <= 32; ++i)
        StoreSource(cache, std::to_string(i));
    // All of this happens within one clock tick: only a count of uses tells "1" is newer.
    ASSERT_TRUE(cache.Lookup("1", true));
    // The store finds 32 entries and must drop one before it adds its own. "1" was stored first
    // but has just been looked up, which leaves "2" as the entry used longest ago.
    StoreSource(cache, "33");
    EXPECT_EQ(cache.GetCount(), 32u);
    EXPECT_TRUE(cache.Contains("1"));
    EXPECT_FALSE(cache.Contains("2"));
    EXPECT_TRUE(cache.Contains("33"));
}

TEST_F(DocumentImageCacheTest, StoringAPresentIdNeverEvicts)
{
    DocumentImageCache cache(32);
    for (int i = 1; i <= 32; ++i)
        StoreSource(cache, std::to_string(i));
    // The id is already held, so the count cannot grow past the limit and no other entry has to
    // go. The new correction replaces the old settings: the lookup below gives the processed copy
    // "7+" and no longer the plain source "7".
    StoreSource(cache, "7", Correction(0));
    EXPECT_EQ(cache.GetCount(), 32u);
    for (int i = 1; i <= 32; ++i)
        EXPECT_TRUE(cache.Contains(CObjectID(QString::number(i)))) << i;
    EXPECT_EQ(NameOf(cache.Lookup("7", true).Get()), "7+");
}

TEST_F(DocumentImageCacheTest, OneEntryOverTheByteLimitStaysAndASecondTrimsTheOlder)
{
    DocumentImageCache cache(32);
    // 3000 × 4000 × 3 bytes: 36 MB.
    cache.Store("big", NewSource("big", 3000, 4000).Get(), {}, {}, 0);
    EXPECT_TRUE(cache.Contains("big"));
    EXPECT_EQ(cache.UsedBytes(), 36000000u);
    // Together the two entries come to 36000300 bytes, so the older one goes. Trimming stops at a
    // single entry, which is why "big" could stay while it was alone.
    StoreSource(cache, "small");
    EXPECT_FALSE(cache.Contains("big"));
    EXPECT_TRUE(cache.Contains("small"));
    EXPECT_EQ(cache.UsedBytes(), 300u);
}

TEST_F(DocumentImageCacheTest, SettingsThatChangeNothingGiveTheSourceItselfWithoutProcessing)
{
    DocumentImageCache cache(32);
    const ComPtr<qyvImage::IImage> source = NewSource("a", 10, 10);
    cache.Store("a", source.Get(), {}, ImageChromaKey(), 0);
    // The same pointer comes back for the keyed and the unkeyed image: no copy is made, so nothing
    // is added to the processed bytes and the engine is never called.
    EXPECT_EQ(cache.Lookup("a", true).Get(), source.Get());
    EXPECT_EQ(cache.Lookup("a", false).Get(), source.Get());
    EXPECT_EQ(cache.ProcessedBytes("a"), 0u);
    EXPECT_EQ(cache.GetSourceBitmap("a").Get(), source.Get());
    EXPECT_TRUE(TheScript().calls.empty());
}

TEST_F(DocumentImageCacheTest, StepsRunTurnKeyCorrectOnTheCorrectedAndTheKeyedImage)
{
    DocumentImageCache cache(32);
    StoreSource(cache, "a", Correction(3), SimpleKey(1), 900);
    // False asks for the keyed image, true for the one without the key. A copy carries the name of
    // its original with a plus added: "a+" is the turned copy of the source and "a++" a copy of
    // "a+", so the turn is done once for both. The key is set before any correction, so it works
    // on the uncorrected colours, and then both images are corrected.
    EXPECT_EQ(NameOf(cache.Lookup("a", false).Get()), "a++");
    EXPECT_EQ(TheScript().calls, (Calls{"a+.Copy", "a+.RotateFilled", "a++.Copy", "a++.SetSimpleKey", "a+.ApplyLut",
                                        "a+.SetSaturation", "a++.ApplyLut", "a++.SetSaturation"}));
    // Rotations are in tenths of a degree, while the engine takes fractions of a turn: 900 / 3600
    // = 0.25.
    EXPECT_FLOAT_EQ(TheScript().turn, 0.25f);
    EXPECT_EQ(TheScript().fill, (std::array<int, 3>{255, 255, 255}));
    // Two processed images of 300 bytes each; the source adds another 300 to the used bytes.
    EXPECT_EQ(cache.ProcessedBytes("a"), 600u);
    EXPECT_EQ(cache.UsedBytes(), 900u);

    // Once made, the images are kept until a setting changes.
    TheScript().calls.clear();
    EXPECT_EQ(NameOf(cache.Lookup("a", true).Get()), "a+");
    EXPECT_TRUE(TheScript().calls.empty());
    // Changing a setting drops both processed images at once and makes nothing yet. The next
    // lookup builds them again from the source, here without the correction steps.
    cache.InvalidateColorCorrection("a", CColorCorrection());
    EXPECT_EQ(cache.ProcessedBytes("a"), 0u);
    EXPECT_EQ(NameOf(cache.Lookup("a", false).Get()), "a++");
    EXPECT_EQ(TheScript().calls, (Calls{"a+.Copy", "a+.RotateFilled", "a++.Copy", "a++.SetSimpleKey"}));
}

TEST_F(DocumentImageCacheTest, AProfileKeyTurnsWithTheBackingColourAndHandsOverTheRegions)
{
    chromakey::RegisterChromaKeyServer();
    DocumentImageCache cache(32);
    StoreSource(cache, "a", {}, ProfileKey(true), 450);
    EXPECT_EQ(NameOf(cache.Lookup("a", false).Get()), "a++");
    EXPECT_EQ(TheScript().calls, (Calls{"a+.Copy", "a+.RotateFilled", "a++.Copy", "a++.KeyByProfile", "a++.SetRegions"}));
    // An eighth of a turn uncovers corners. They are filled with the profile's own backing colour
    // instead of white, so that the key can take them out with the rest of the backing.
    EXPECT_EQ(TheScript().fill, (std::array<int, 3>{10, 20, 30}));

    // Without a way to turn with a colour, the plain turn; without regions, none are handed.
    TheScript().calls.clear();
    TheScript().missing = {"rotate"};
    StoreSource(cache, "b", {}, ProfileKey(false), 450);
    ASSERT_TRUE(cache.Lookup("b", false));
    EXPECT_EQ(TheScript().calls, (Calls{"b+.Copy", "b+.Rotate", "b++.Copy", "b++.KeyByProfile"}));
}

TEST_F(DocumentImageCacheTest, MissingOptionalInterfacesSkipTheirSteps)
{
    TheScript().missing = {"profile", "lut", "saturation"};
    DocumentImageCache cache(32);
    StoreSource(cache, "a", Correction(3), ProfileKey(true), 0);
    // An interface the engine does not offer is no failure: the step is left out and the keyed
    // copy is still made and handed over, only unchanged. A step that is offered but fails is
    // treated differently, as FailingSteps shows.
    EXPECT_EQ(NameOf(cache.Lookup("a", false).Get()), "a++");
    EXPECT_EQ(TheScript().calls, (Calls{"a+.Copy", "a++.Copy"}));
}

// The offset and the angle are in degrees, as the key keeps them; hue and angle are what the
// engine should receive, as fractions of a turn.
struct SimpleKeyCase {
    const char* name;
    std::uint32_t colour;
    std::int16_t hueOffset;
    std::int16_t angleA;
    float hue;
    float angle;
};

class SimpleKeys : public DocumentImageCacheTest, public ::testing::WithParamInterface<SimpleKeyCase> {};

TEST_P(SimpleKeys, HandTheHueAndAnglesAsSignedFractionsOfATurn)
{
    DocumentImageCache cache(32);
    ImageChromaKey key = SimpleKey(GetParam().colour);
    key.keyHueOffset = GetParam().hueOffset;
    key.angleA = GetParam().angleA;
    StoreSource(cache, "a", {}, key, 0);
    EXPECT_EQ(NameOf(cache.Lookup("a", false).Get()), "a++");
    const std::array<float, 5> handed = TheScript().simpleKey;
    EXPECT_FLOAT_EQ(handed[0], GetParam().hue);
    EXPECT_FLOAT_EQ(handed[1], GetParam().angle);
    // No case sets this angle, so the key's default of 3 degrees is expected throughout.
    EXPECT_FLOAT_EQ(handed[2], 3.0f / 360);
    EXPECT_FLOAT_EQ(handed[3], key.thresholdA);
    EXPECT_FLOAT_EQ(handed[4], key.thresholdB);
}

// The offset is added to the colour's hue and whole turns are dropped. Blue: 240 + 150 = 390,
// which becomes 30, and an angle of 370 becomes 10. The remainder keeps its sign: 240 - 250 stays
// -10 and is not raised to 350. A colour other than green or blue hands over -1 degree whatever
// the offset is.
INSTANTIATE_TEST_SUITE_P(
    DocumentImageCache, SimpleKeys,
    ::testing::Values(SimpleKeyCase{"Green", 1, 10, 10, 130.0f / 360, 10.0f / 360},
                      SimpleKeyCase{"Blue", 2, 150, 370, 30.0f / 360, 10.0f / 360},
                      SimpleKeyCase{"NegativeKeepsItsSign", 2, -250, -30, -10.0f / 360, -30.0f / 360},
                      SimpleKeyCase{"OtherColourIgnoresTheOffset", 7, 40, 10, -1.0f / 360, 10.0f / 360}),
    [](const ::testing::TestParamInfo<SimpleKeyCase>& info) { return info.param.name; });

TEST_F(DocumentImageCacheTest, TheSimpleMethodWithoutABackingColourKeysNothing)
{
    DocumentImageCache cache(32);
    StoreSource(cache, "a", Correction(0), SimpleKey(0), 0);
    // The key is on but has no colour to work with, so no second copy is made. The keyed lookup
    // falls back to the corrected image, and 300 processed bytes are counted instead of 600.
    EXPECT_EQ(NameOf(cache.Lookup("a", false).Get()), "a+");
    EXPECT_EQ(TheScript().calls, (Calls{"a+.Copy", "a+.ApplyLut"}));
    EXPECT_EQ(cache.ProcessedBytes("a"), 300u);
}

TEST_F(DocumentImageCacheTest, InvalidatingAnAbsentIdCreatesNothing)
{
    DocumentImageCache cache(32);
    // The setters look for an existing entry and leave quietly when there is none. An entry made
    // here would have no source image to process.
    cache.InvalidateRotation("a", 10);
    cache.InvalidateChromaKey("a", SimpleKey(1));
    cache.InvalidateColorCorrection("a", Correction(1));
    EXPECT_FALSE(cache.Contains("a"));
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_FALSE(cache.Lookup("a", true));
}

// The key and the rotation are chosen so that processing reaches the engine step named in failing.
struct FailureCase {
    const char* name;
    const char* failing;
    ImageChromaKey key;
    std::int32_t rotation;
};

class FailingSteps : public DocumentImageCacheTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingSteps, LeaveTheEntryWithoutProcessedImages)
{
    DocumentImageCache cache(32);
    // The correction makes processing necessary in all cases, so even the one without key or
    // rotation gets as far as the copy.
    StoreSource(cache, "a", Correction(2), GetParam().key, GetParam().rotation);
    TheScript().failing = {GetParam().failing};
    // Both images are made together, so a failing key also costs the unkeyed one. The answer is no
    // image, neither the source nor a half processed copy.
    EXPECT_FALSE(cache.Lookup("a", false));
    EXPECT_FALSE(cache.Lookup("a", true));
    EXPECT_TRUE(cache.Contains("a"));
    // What was made before the failing step is dropped and not counted; the 300 bytes left are the
    // source's.
    EXPECT_EQ(cache.ProcessedBytes("a"), 0u);
    EXPECT_EQ(cache.UsedBytes(), 300u);

    // A failure is not remembered: the next lookup tries all steps again from the source.
    TheScript().failing.clear();
    EXPECT_TRUE(cache.Lookup("a", false));
}

INSTANTIATE_TEST_SUITE_P(DocumentImageCache, FailingSteps,
                         ::testing::Values(FailureCase{"SourceRefused", "Copy", ImageChromaKey(), 0},
                                           FailureCase{"Turn", "RotateFilled", ImageChromaKey(), 10},
                                           FailureCase{"SimpleKey", "SetSimpleKey", SimpleKey(2), 0},
                                           FailureCase{"Profile", "KeyByProfile", ProfileKey(false), 0},
                                           FailureCase{"Regions", "SetRegions", ProfileKey(true), 0}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(DocumentImageCacheTest, AnEngineWithoutImagesAnswersNoneAndOtherEngineErrorsAreRaised)
{
    DocumentImageCache cache(32);
    StoreSource(cache, "a", Correction(2));
    // An engine that yields no image object counts as having no images and gives an empty answer.
    // Other creation errors, such as the lack of memory below, are raised to the caller.
    TheScript().noObject = true;
    EXPECT_FALSE(cache.Lookup("a", true));

    TheScript().noObject = false;
    TheScript().creation = E_OUTOFMEMORY;
    EXPECT_THROW(cache.Lookup("a", true), ComError);

    TheScript().creation = S_OK;
    // Unlike the copy, turn and key steps, a failing correction step raises. The saturation of 2
    // set above is what makes processing reach it.
    TheScript().failing = {"SetSaturation"};
    EXPECT_THROW(cache.Lookup("a", true), ComError);
    // The exception leaves the entry as it was, with its source and no processed image.
    EXPECT_EQ(cache.ProcessedBytes("a"), 0u);
    EXPECT_EQ(cache.UsedBytes(), 300u);
}

TEST_F(DocumentImageCacheTest, RemoveClearAndReleaseBitmapsGiveTheirBytesBack)
{
    DocumentImageCache cache(32);
    StoreSource(cache, "a", Correction(0));
    StoreSource(cache, "b", Correction(0));
    ASSERT_TRUE(cache.Lookup("a", true));
    ASSERT_TRUE(cache.Lookup("b", true));
    // Each entry holds its source and one corrected image: 2 × (300 + 300). Without a key there is
    // no second processed image.
    EXPECT_EQ(cache.UsedBytes(), 1200u);
    // Only the processed images go. Both entries stay with their sources, so a later lookup can
    // make the images again.
    cache.ReleaseBitmaps();
    EXPECT_EQ(cache.UsedBytes(), 600u);
    EXPECT_EQ(cache.GetCount(), 2u);
    cache.Remove("a");
    EXPECT_EQ(cache.UsedBytes(), 300u);
    cache.Clear();
    EXPECT_EQ(cache.UsedBytes(), 0u);
    EXPECT_EQ(cache.GetCount(), 0u);
}

// What the cache should hold after each operation: the entries with their bytes and the
// order of their last uses, kept in the plainest way.
class CacheModel {
public:
    explicit CacheModel(std::size_t limit)
        : m_limit(limit)
    {
    }

    // kind 0 changes nothing, 1 turns (one processed image), 2 turns and keys (two).
    void Store(const CObjectID& id, std::uint32_t bytes, int kind)
    {
        // Only a new id can push another entry out. Dropping comes before the insertion, so the
        // new entry is never the one chosen.
        if (!m_entries.count(id) && m_entries.size() >= m_limit)
            DropOldest();
        // Storing over a present id forgets its processed images; their bytes count again only
        // after the next lookup.
        m_entries[id] = Entry{bytes, 0, false, kind, ++m_uses};
        Trim();
    }
    void Lookup(const CObjectID& id)
    {
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            return;
        Entry& entry = it->second;
        // A flag of its own is needed, because an entry of kind 0 has zero processed bytes even
        // after its lookup.
        if (!entry.made) {
            entry.processed = entry.kind == 0 ? 0 : entry.source * std::uint32_t(entry.kind);
            entry.made = true;
        }
        // The use is counted before trimming. The entry just looked up is then the newest and
        // outlasts the others when its new images push the total over the limit.
        entry.use = ++m_uses;
        Trim();
    }
    // The new rotation is not 0: an entry that changed nothing now turns.
    void InvalidateRotation(const CObjectID& id)
    {
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            return;
        // Taking the larger value keeps a keyed entry at two images, while kind 0 becomes 1. The
        // change counts as a use, but the bytes can only fall, so no trim is needed.
        it->second.kind = std::max(it->second.kind, 1);
        it->second.processed = 0;
        it->second.made = false;
        it->second.use = ++m_uses;
    }
    void Remove(const CObjectID& id) { m_entries.erase(id); }
    void Clear() { m_entries.clear(); }
    // Releasing is no use of the entries: their order for a later eviction stays as it was.
    void ReleaseBitmaps()
    {
        for (auto& [id, entry] : m_entries) {
            entry.processed = 0;
            entry.made = false;
        }
    }

    // The map hands the ids out sorted, and the comparison with the cache's list depends on that
    // order.
    std::vector<CObjectID> Ids() const
    {
        std::vector<CObjectID> ids;
        for (const auto& [id, entry] : m_entries)
            ids.push_back(id);
        return ids;
    }
    // Summed afresh on every call, so it cannot drift the way a running total could.
    std::uint32_t Bytes() const
    {
        std::uint32_t sum = 0;
        for (const auto& [id, entry] : m_entries)
            sum += entry.source + entry.processed;
        return sum;
    }

private:
    struct Entry {
        std::uint32_t source = 0;
        std::uint32_t processed = 0;
        bool made = false;
        // Also the number of processed images, and so the factor on the source bytes: a 300 byte
        // source of kind 2 adds 600.
        int kind = 0;
        std::uint64_t use = 0;
    };

    // Needs at least one entry. The use numbers come from one counter and never repeat, so there
    // is no tie to settle.
    void DropOldest()
    {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->second.use < oldest->second.use)
                oldest = it;
        }
        m_entries.erase(oldest);
    }
    void Trim()
    {
        // The last entry is spared even when it is over the limit alone, which also keeps
        // DropOldest from meeting an empty map.
        while (Bytes() > DocumentImageCache::kByteLimit && m_entries.size() >= 2)
            DropOldest();
    }

    std::size_t m_limit;
    std::uint64_t m_uses = 0;
    std::map<CObjectID, Entry> m_entries;
};

TEST_F(DocumentImageCacheTest, UsedBytesFollowAModelThroughARandomRunOfOperations)
{
    // Ten ids compete for six places, so the run keeps storing over present ids, evicting others
    // and asking for absent ones.
    constexpr std::size_t kLimit = 6;
    DocumentImageCache cache(kLimit);
    CacheModel model(kLimit);
    // The fixed seed makes each run the same, so a step number from a failure can be reached
    // again.
    std::mt19937 random(20261219);
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    for (int step = 0; step < 2000; ++step) {
        const CObjectID id = QString::number(pick(10));
        const int operation = pick(20);
        // Of 20 draws, 7 store, 7 look up, 3 change the rotation and 2 remove. The last one is
        // split again, so clearing comes up about once in 80 steps and the cache has time to fill.
        if (operation < 7) {
            const int kind = pick(3);
            // Sides run from 10 to 2009. The largest source takes 2009 × 2009 × 3 = 12108243
            // bytes, and three times that with both processed images, so the byte limit is met as
            // well as the count limit.
            const int side = 10 + pick(2000);
            const ImageChromaKey key = kind == 2 ? SimpleKey(1) : ImageChromaKey();
            cache.Store(id, NewSource(id.toStdString(), side, side).Get(), {}, key, kind == 0 ? 0 : 100);
            model.Store(id, std::uint32_t(side) * side * 3, kind);
        } else if (operation < 14) {
            // Which of the two images is asked for does not matter to the model, since a lookup
            // makes both.
            cache.Lookup(id, pick(2) == 0);
            model.Lookup(id);
        } else if (operation < 17) {
            cache.InvalidateRotation(id, 100);
            model.InvalidateRotation(id);
        } else if (operation < 19) {
            cache.Remove(id);
            model.Remove(id);
        } else if (pick(4) == 0) {
            cache.Clear();
            model.Clear();
        } else {
            cache.ReleaseBitmaps();
            model.ReleaseBitmaps();
        }
        ASSERT_EQ(cache.GetIds(), model.Ids()) << "step " << step;
        ASSERT_EQ(cache.UsedBytes(), model.Bytes()) << "step " << step;
        // A second check that does not depend on the model: the cache's total must agree with what
        // it reports entry by entry.
        std::uint32_t sum = 0;
        for (const CObjectID& held : cache.GetIds())
            sum += cache.SourceBytes(held) + cache.ProcessedBytes(held);
        ASSERT_EQ(cache.UsedBytes(), sum) << "step " << step;
    }
}

ComPtr<qyvImage::IImage> GreenScreenImage()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    picture.setPixel(8, 8, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    ComPtr<qyvImage::IBitmapPersist> image;
    // The class has to be registered by then, so the calling test registers the imaging engine
    // first.
    EXPECT_EQ(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IBitmapPersist,
                               reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())),
              S_OK);
    EXPECT_EQ(image->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), 0), S_OK);
    return ComPtr<qyvImage::IImage>(image.Get());
}

bool HasAlpha(qyvImage::IImage* image)
{
    // Preset to false, so a call that fails reads as an image without alpha.
    VARIANT_BOOL alpha = VARIANT_FALSE;
    EXPECT_EQ(image->HasAlpha(&alpha), S_OK);
    return alpha == VARIANT_TRUE;
}

// A plain TEST without the fixture: the recording engine is not installed and the real one does
// the keying.
TEST(DocumentImageCacheWithTheEngine, KeysByTheKeyersProfileAndAnUnreadableProfileGivesNone)
{
    qyvImage::RegisterImagingEngine();
    DocumentImageCache cache(32);
    ImageChromaKey key;
    key.isOn = true;
    key.kind = ImageChromaKey::kEngineProfile;
    key.profile = chromakey::WriteKeyProfile(chromakey::KeyProfile());
    cache.Store("a", GreenScreenImage().Get(), {}, key, 0);
    const ComPtr<qyvImage::IImage> keyed = cache.Lookup("a", false);
    ASSERT_TRUE(keyed);
    // The alpha channel is the trace of the key. The unkeyed image from the same source must not
    // have one.
    EXPECT_TRUE(HasAlpha(keyed.Get()));
    const ComPtr<qyvImage::IImage> unkeyed = cache.Lookup("a", true);
    ASSERT_TRUE(unkeyed);
    EXPECT_FALSE(HasAlpha(unkeyed.Get()));

    key.profile = "not a profile";
    cache.InvalidateChromaKey("a", key);
    // An unreadable profile behaves like a failing step: no image is given, but the entry stays
    // and could be looked up again with a better key.
    EXPECT_FALSE(cache.Lookup("a", false));
    EXPECT_TRUE(cache.Contains("a"));
}

TEST(EstimateImageBytes, IsThreeBytesAPixelAndNothingForNoImage)
{
    EXPECT_EQ(EstimateImageBytes(nullptr), 0u);
    // 7 × 5 pixels × 3 bytes = 105.
    EXPECT_EQ(EstimateImageBytes(NewSource("a", 7, 5).Get()), 105u);
}

} // namespace
