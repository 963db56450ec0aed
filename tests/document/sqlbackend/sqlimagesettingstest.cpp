// The colour correction, chroma key, fine rotation and marks of SQL images: what the setters
// store, what a fresh back end reads back, and how their writes are put off.

#include "document/images/keytext.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "foundation/testpictures.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets an image's colour correction, chroma key, fine rotation and marks and follows the values
// from the record in memory to the rows and back. The setters change the record and raise their
// event at once, but the database keeps the old value until the pending changes are flushed, so
// tests flush before looking at rows. Other tests go the opposite way and write rows by hand, to
// check how incomplete or oddly formed values are read. The last fixtures check which cached
// pictures a change drops and the order in which pending settings are written.
class SqlImageSettings : public sqlbackendtest::SqlOneImageJob {
protected:
    std::string Stored(const std::string& columns, const std::string& table = "Images")
    {
        // The columns may be any expression over the image's one row, such as CONCAT_WS or COUNT,
        // not just a name.
        return Scalar("SELECT " + columns + " FROM " + table + " WHERE ImageID=" + image.toStdString());
    }
    // Writes what the back end put off.
    void WritePending() { BackEnd().FlushAndLeaveIdleWork(); }
    // The fresh back end knows only the database, so changes still put off have to be written
    // before this is called.
    ImageRecord ReadFresh() { return SqlOneImageJob::ReadFresh(image); }

};

ImageChromaKey EngineKey(bool on, const std::string& profile, ChromaKeyRegions opaque, ChromaKeyRegions garbage)
{
    ImageChromaKey key;
    // Has to be set, because a default key is of the built-in kind.
    key.kind = ImageChromaKey::kEngineProfile;
    key.isOn = on;
    key.profile = profile;
    key.opaque = std::move(opaque);
    key.garbage = std::move(garbage);
    return key;
}

// --- Fine rotation ----------------------------------------------------------------------

struct RotationCase {
    const char* name;
    // In tenths of a degree, as are the steps and the result: the limit of ninety degrees is 900.
    int stored;
    std::vector<std::int32_t> steps;
    int expected;
    // Counts the accepted steps, as a refused one raises no event.
    int announced;
};

class SqlImageRotation : public SqlImageSettings, public ::testing::WithParamInterface<RotationCase> {};

// A step is added when the sum stays below the limit and dropped whole otherwise, not cut to the
// limit. From 850, a step of 100 would give 950 and is refused; the following -100 then counts
// from 850 and gives 750, with one event.
TEST_P(SqlImageRotation, StepsAddUpBelowNinetyDegreesEitherWay)
{
    Run("UPDATE Images SET Rotate=" + std::to_string(GetParam().stored) + " WHERE ImageID=" + image.toStdString());
    for (const std::int32_t step : GetParam().steps)
        BackEnd().SetImageRotation(image, step);
    EXPECT_EQ(BackEnd().GetImageRotation(image), GetParam().expected);
    EXPECT_EQ(Events("ImageRotationChangeEvent"), GetParam().announced);
    WritePending();
    EXPECT_EQ(Stored("Rotate"), std::to_string(GetParam().expected));
    EXPECT_EQ(ReadFresh().Rotate, GetParam().expected);
}

// The limit itself is already too far: -899 is taken and -900 is not, and of two steps of 450 the
// second would reach 900 and is dropped.
INSTANTIATE_TEST_SUITE_P(Steps, SqlImageRotation,
    ::testing::Values(RotationCase{"PastTheLimitIsRefusedThenABackStepCounts", 850, {100, -100}, 750, 1},
                      RotationCase{"JustUnderTheLimitLeft", 0, {-899}, -899, 1},
                      RotationCase{"AtTheLimitLeftIsRefused", 0, {-900}, 0, 0},
                      RotationCase{"AtTheLimitRightIsRefused", 0, {450, 450}, 450, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImageSettings, AdjustingTheRotationStepsEachImageWithinItsOwnLimit)
{
    const CObjectID turned = AddImageRow(",Type,Number,Rotate", ",-1,2,800");
    // For the second image 800 + 150 = 950 is refused, which does not keep the first from going to
    // 150.
    BackEnd().AdjustImagesRotation({image, turned}, 150);
    EXPECT_EQ(BackEnd().GetImageRotation(image), 150);
    EXPECT_EQ(BackEnd().GetImageRotation(turned), 800);
}

// --- Colour correction ------------------------------------------------------------------

TEST_F(SqlImageSettings, AddedStepsAreEachHeldInRangeOnceOneSumLeavesIt)
{
    Run("UPDATE Images SET CcRed=35,CcGreen=5,CcBlue=-3,CcIntensity=0,CcContrast=18,CcSaturation=-10 WHERE ImageID="
        + image.toStdString());
    // Red gives 35 + 10 = 45 and is held at 40. The others stay in range and are plain sums: 5 + 2
    // = 7, -3 + 2 = -1, 0 + 2 = 2, 18 + 1 = 19 and -10 + 1 = -9.
    BackEnd().AdjustImagesColorCorrection({image}, CColorCorrection{10, 2, 2, 2, 1, 1});
    EXPECT_EQ(BackEnd().GetImageColorCorrection(image), (CColorCorrection{40, 7, -1, 2, 19, -9}));
    WritePending();
    EXPECT_EQ(Stored("CONCAT_WS(' ',CcRed,CcGreen,CcBlue,CcIntensity,CcContrast,CcSaturation)"), "40 7 -1 2 19 -9");
}

TEST_F(SqlImageSettings, ACorrectionSetDirectlyIsStoredAsGivenEvenOutOfRange)
{
    // The limits belong to adjusting by steps. The direct setter applies none, so a caller gets
    // back exactly what it gave.
    BackEnd().SetImageColorCorrection(image, CColorCorrection{0, 0, 0, 0, 30, 0});
    EXPECT_EQ(BackEnd().GetImageColorCorrection(image).Contrast, 30);
    WritePending();
    EXPECT_EQ(Stored("CcContrast"), "30");
}

// --- Chroma key -------------------------------------------------------------------------

ImageChromaKey BuiltInKey(bool on)
{
    ImageChromaKey key;
    key.isOn = on;
    key.keyColor = 2;
    key.keyHueOffset = -7;
    key.angleA = 40;
    key.angleB = 12;
    // Both thresholds are exact in binary, so they compare equal after the way through the
    // database and print without rounding.
    key.thresholdA = 0.125f;
    key.thresholdB = 0.75f;
    return key;
}

struct ChromaKeyCase {
    const char* name;
    ImageChromaKey key;
    // The row's IsOn, Method and built-in numbers after the write, NULLs left out; empty when
    // the row is gone.
    std::string stored;
};

class SqlImageChromaKey : public SqlImageSettings, public ::testing::WithParamInterface<ChromaKeyCase> {};

TEST_P(SqlImageChromaKey, TheRowHoldsWhatTheSettingsHaveAndReadsBackTheSame)
{
    // A row is there before the write, so the cases show it being replaced or removed; its old
    // profile must not survive in the key read back.
    Run("INSERT INTO ImageChromaKeys (ImageID,IsOn,Profile) VALUES (" + image.toStdString() + ",1,'old')");
    BackEnd().SetImageChromaKey(image, GetParam().key);
    WritePending();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageChromaKeys WHERE ImageID=" + image.toStdString()),
        GetParam().stored.empty() ? 0 : 1);
    if (!GetParam().stored.empty()) {
        // CONCAT_WS leaves out NULLs, so the "1 1" of an engine key also proves that the six
        // numbers of the built-in key are stored as NULL.
        EXPECT_EQ(Stored("CONCAT_WS(' ',IsOn,Method,KeyColor,KeyHueOffset,AngleA,AngleB,ThresholdA,ThresholdB)",
                      "ImageChromaKeys"),
            GetParam().stored);
    }
    // Of the same kind, with the numbers of a built-in key and the texts of the engine's.
    EXPECT_EQ(ReadFresh().ChromaKey, GetParam().key);
}

// The default key leaves no row. An engine key that is off and has no texts still needs one, since
// its method, 1, would otherwise be lost. The profile with a line break and a byte beyond ASCII
// has to come back unchanged.
INSTANTIATE_TEST_SUITE_P(Keys, SqlImageChromaKey,
    ::testing::Values(ChromaKeyCase{"NoKeyRemovesTheRow", ImageChromaKey(), ""},
                      ChromaKeyCase{"AnEngineKeyTurnedOffKeepsItsKind", EngineKey(false, "", {}, {}), "0 1"},
                      ChromaKeyCase{"OffWithRegionsIsStoredOff", EngineKey(false, "", {{0, 1, 2, 3, 4}}, {}), "0 1"},
                      ChromaKeyCase{"OnWithEverything",
                                    EngineKey(true, "gain=1.5\r\nsoft=\xE9", {{0, 10, 20, 300, 400}},
                                              {{1, -5, 0, 999, 1000}, {0, 1, 1, 2, 2}}),
                                    "1 1"},
                      ChromaKeyCase{"TheBuiltInKeyWithItsNumbers", BuiltInKey(true), "1 0 2 -7 40 12 0.125 0.75"},
                      ChromaKeyCase{"TheBuiltInKeyTurnedOffKeepsItsNumbers", BuiltInKey(false),
                                    "0 0 2 -7 40 12 0.125 0.75"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImageSettings, AnImageNeverKeyedHasNoKey)
{
    const ImageChromaKey read = ReadFresh().ChromaKey;
    EXPECT_EQ(read, ImageChromaKey());
    // Stated separately, because the comparison above would still hold if the default kind were
    // another.
    EXPECT_EQ(read.kind, ImageChromaKey::kBuiltInKey);
}

TEST_F(SqlImageSettings, ARowWithoutAMethodKeysByTheEngineWithDefaultParameters)
{
    // The method is not named and so stays NULL, which reads as the engine's kind. The colour and
    // angle in the row are then passed over, and the key keeps its default numbers.
    Run("INSERT INTO ImageChromaKeys (ImageID,IsOn,Profile,KeyColor,AngleA) VALUES (" + image.toStdString()
        + ",1,'profile text',2,40)");
    const ImageChromaKey read = ReadFresh().ChromaKey;
    EXPECT_EQ(read.kind, ImageChromaKey::kEngineProfile);
    EXPECT_TRUE(read.isOn);
    EXPECT_EQ(read.profile, "profile text");
    EXPECT_EQ(read.keyColor, ImageChromaKey().keyColor);
    EXPECT_EQ(read.angleA, ImageChromaKey().angleA);
}

TEST_F(SqlImageSettings, ABuiltInRowWithoutItsNumbersKeepsTheDefaults)
{
    // Numbers are taken over one by one: the angle present replaces its default while the missing
    // ones leave theirs.
    Run("INSERT INTO ImageChromaKeys (ImageID,IsOn,Method,AngleB) VALUES (" + image.toStdString() + ",1,0,9)");
    ImageChromaKey expected;
    expected.isOn = true;
    expected.angleB = 9;
    EXPECT_EQ(ReadFresh().ChromaKey, expected);
}

TEST_F(SqlImageSettings, SettingTheKeyOfSeveralImagesSetsEach)
{
    const CObjectID second = AddImageRow(",Type,Number", ",-1,2");
    const ImageChromaKey key = EngineKey(true, "p", {}, {});
    BackEnd().SetImagesChromaKey({image, second}, key);
    EXPECT_EQ(BackEnd().GetImageChromaKey(image), key);
    EXPECT_EQ(BackEnd().GetImageChromaKey(second), key);
    // One event for each of the two images, not one for the call.
    EXPECT_EQ(Events("ImageChromaKeyChangeEvent"), 2);
}

struct RegionTextCase {
    const char* name;
    const char* text;
    ChromaKeyRegions regions;
};

class SqlImageRegionText : public SqlImageSettings, public ::testing::WithParamInterface<RegionTextCase> {};

TEST_P(SqlImageRegionText, AStoredListKeepsTheCompleteGroupsOfAKnownShape)
{
    // The text is packed in the form the back end unpacks on reading. The same text goes into both
    // columns, as both lists are read by the same rules.
    const std::string packed = EncodeKeyText(GetParam().text);
    Run("INSERT INTO ImageChromaKeys (ImageID,IsOn,Opaque,Garbage) VALUES (" + image.toStdString() + ",1,'" + packed
        + "','" + packed + "')");
    const ImageChromaKey key = BackEnd().GetImageChromaKey(image);
    EXPECT_EQ(key.opaque, GetParam().regions);
    EXPECT_EQ(key.garbage, GetParam().regions);
}

// A group is a shape and four numbers. In "1 2 3 4 5 0 6 7 8" the first five make a group and the
// remaining four are too few. A shape of 2 or 9 ends the list, while -1 is kept. In the last case
// "+3" reads as 3 and "x4" as 0.
INSTANTIATE_TEST_SUITE_P(Texts, SqlImageRegionText,
    ::testing::Values(RegionTextCase{"AnIncompleteGroupEndsTheList", "1 2 3 4 5 0 6 7 8", {{1, 2, 3, 4, 5}}},
                      RegionTextCase{"AnUnknownShapeEndsTheList", "2 1 1 1 1", {}},
                      RegionTextCase{"LineBreaksSeparateLikeBlanks", "0 1 2 3 4\n1 5 6 7 8",
                                     {{0, 1, 2, 3, 4}, {1, 5, 6, 7, 8}}},
                      RegionTextCase{"ANegativeShapeIsKept", "-1 2 3 4 5 9 0 0 0 0", {{-1, 2, 3, 4, 5}}},
                      RegionTextCase{"RunsOfSeparatorsAndSignsAreRead", "\t 1\r\n-2  +3 x4 5",
                                     {{1, -2, 3, 0, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlImageSettings, AProfileThatIsNotPackedReadsUnchanged)
{
    // Text that does not have the packed form is taken literally instead of being rejected or
    // emptied.
    Run("INSERT INTO ImageChromaKeys (ImageID,IsOn,Profile) VALUES (" + image.toStdString() + ",0,'plain: text')");
    EXPECT_EQ(BackEnd().GetImageChromaKey(image).profile, "plain: text");
}

// --- Marks ------------------------------------------------------------------------------

TEST_F(SqlImageSettings, AnUnsetMarkIsStoredAsNullAndReadsBackUnset)
{
    ImageMarks marks;
    marks.Head = MarkPosition{0.25, false};
    marks.Navel = MarkPosition{0.75, false};
    BackEnd().SetImageMarks(image, marks);
    WritePending();
    // Feet is asked for with IS NULL because CONCAT_WS would silently leave a NULL out; the 1 in
    // the middle is that answer.
    EXPECT_EQ(Stored("CONCAT_WS(' ',Head,Feet IS NULL,Navel)", "ImageMarks"), "0.25 1 0.75");
    const ImageMarks read = ReadFresh().Marks;
    EXPECT_FALSE(read.Head.Unset);
    EXPECT_DOUBLE_EQ(read.Head.Value, 0.25);
    EXPECT_TRUE(read.Feet.Unset);
    // An unset mark reads back with the value -1, so callers have to go by the flag and not by the
    // number.
    EXPECT_DOUBLE_EQ(read.Feet.Value, -1.0);
    EXPECT_DOUBLE_EQ(read.Navel.Value, 0.75);
}

// --- Deferral ---------------------------------------------------------------------------

struct DeferredCase {
    const char* name;
    std::function<void(CTheDocumentSQL&, const CObjectID&)> change;
    const char* event;
    // The stored value as a query of the image's row reads it, before and after the write.
    const char* columns;
    // With the columns this forms the query. Settings with a table of their own are counted, since
    // before the write there is no row whose value could be read.
    const char* table;
    const char* before;
    const char* after;
};

class SqlImageDeferred : public SqlImageSettings, public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(SqlImageDeferred, TheChangeIsAnnouncedAtOnceAndWrittenLaterWithoutAWord)
{
    const DeferredCase& c = GetParam();
    log.entries.clear();
    c.change(BackEnd(), image);
    EXPECT_EQ(Events(c.event), 1);
    // Read straight from the table: the setter has returned and announced the change, but the old
    // value must still be there.
    EXPECT_EQ(Stored(c.columns, c.table), c.before) << "not written yet";
    // Taken while the change is still pending, as the measure for what the fresh back end reads
    // after the write.
    const ImageRecord changed = BackEnd().GetImageRecord(image);

    log.entries.clear();
    EXPECT_FALSE(BackEnd().FlushDeferredImageChanges());
    EXPECT_TRUE(log.entries.empty()) << "the write raises nothing";
    EXPECT_EQ(Stored(c.columns, c.table), c.after);

    const ImageRecord read = ReadFresh();
    EXPECT_EQ(read.ColorCorrection, changed.ColorCorrection);
    EXPECT_EQ(read.ChromaKey, changed.ChromaKey);
    EXPECT_EQ(read.Rotate, changed.Rotate);
    // Pointers to members let one loop compare the three marks, both the flag and the value.
    for (const auto mark : {&ImageMarks::Head, &ImageMarks::Feet, &ImageMarks::Navel}) {
        EXPECT_EQ((read.Marks.*mark).Unset, (changed.Marks.*mark).Unset);
        EXPECT_DOUBLE_EQ((read.Marks.*mark).Value, (changed.Marks.*mark).Value);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SqlImageDeferred,
    ::testing::Values(
        DeferredCase{"Correction",
                     [](CTheDocumentSQL& b, const CObjectID& i) { b.SetImageColorCorrection(i, {1, -2, 3, -4, 5, 40}); },
                     "ImageColorCorrectChangeEvent", "CONCAT_WS(' ',CcRed,CcGreen,CcBlue,CcIntensity,CcContrast,"
                     "CcSaturation)", "Images", "0 0 0 0 0 0", "1 -2 3 -4 5 40"},
        DeferredCase{"ChromaKey",
                     [](CTheDocumentSQL& b, const CObjectID& i) {
                         b.SetImageChromaKey(i, EngineKey(true, "p", {{1, 2, 3, 4, 5}}, {}));
                     },
                     "ImageChromaKeyChangeEvent", "COUNT(*)", "ImageChromaKeys", "0", "1"},
        DeferredCase{"Rotation", [](CTheDocumentSQL& b, const CObjectID& i) { b.SetImageRotation(i, -120); },
                     "ImageRotationChangeEvent", "Rotate", "Images", "0", "-120"},
        DeferredCase{"Marks",
                     [](CTheDocumentSQL& b, const CObjectID& i) {
                         ImageMarks marks;
                         // Only one mark is set. COUNT(Feet) skips NULLs, so its 1 proves the
                         // value and not just the row.
                         marks.Feet = MarkPosition{0.5, false};
                         b.SetImageMarks(i, marks);
                     },
                     "ImageMarksChangeEvent", "COUNT(Feet)", "ImageMarks", "0", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A change of a setting the processed images are made with drops them from the image
// cache's entry, which keeps its source; marks leave the entry as it is.
struct CachedCase {
    const char* name;
    std::function<void(CTheDocumentSQL&, const CObjectID&)> change;
    // True for the three settings that alter the picture, false for marks, which are only
    // positions on it.
    bool dropsProcessed;
};

class SqlImageCached : public SqlImageSettings, public ::testing::WithParamInterface<CachedCase> {};

TEST_P(SqlImageCached, AChangeDropsOnlyTheProcessedImagesOfItsSetting)
{
    qyvImage::RegisterImagingEngine();
    DocumentImageCache& cache = BackEnd().GetImageCache();
    // Stored with an intensity of 10, so that there is a processed picture besides the source.
    cache.Store(image, testpictures::Solid(qRgb(40, 120, 200), 40, 30).Get(), CColorCorrection{0, 0, 0, 10, 0, 0},
        ImageChromaKey(), 0);
    ASSERT_TRUE(cache.Lookup(image, true));
    // There must be something to drop; with no processed bytes beforehand the last check would
    // hold for nothing.
    ASSERT_GT(cache.ProcessedBytes(image), 0u);
    GetParam().change(BackEnd(), image);
    EXPECT_TRUE(cache.Contains(image));
    // The source stays, so a new processed picture can be made without fetching the image again.
    EXPECT_GT(cache.SourceBytes(image), 0u);
    // Compares two truth values and so covers both directions: after a change of the marks the
    // processed bytes must still be there.
    EXPECT_EQ(cache.ProcessedBytes(image) == 0, GetParam().dropsProcessed);
}

INSTANTIATE_TEST_SUITE_P(Settings, SqlImageCached,
    ::testing::Values(
        CachedCase{"Correction",
                   [](CTheDocumentSQL& b, const CObjectID& i) { b.SetImageColorCorrection(i, {0, 0, 0, 20, 0, 0}); },
                   true},
        CachedCase{"ChromaKey",
                   [](CTheDocumentSQL& b, const CObjectID& i) { b.SetImageChromaKey(i, EngineKey(false, "p", {}, {})); },
                   true},
        CachedCase{"Rotation", [](CTheDocumentSQL& b, const CObjectID& i) { b.SetImageRotation(i, 15); }, true},
        CachedCase{"Marks", [](CTheDocumentSQL& b, const CObjectID& i) { b.SetImageMarks(i, ImageMarks()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pending settings of one image are written in the order correction, chroma key,
// rotation, marks: with the store of one of them broken, the write stops there, having
// written those before it and none after.
struct WriteOrderCase {
    const char* name;
    const char* breakStore;
    // The place of the broken setting in the order of writing, which is also its index in the list
    // of checks.
    int broken;
};

class SqlImageWriteOrder : public SqlImageSettings, public ::testing::WithParamInterface<WriteOrderCase> {};

TEST_P(SqlImageWriteOrder, PendingSettingsAreWrittenInAspectOrder)
{
    // Loads the record while the tables are still whole, so that later failures come from writing
    // and not from reading.
    BackEnd().GetImageRecord(image);
    // The setters are called in the reverse of the expected order, so the order of the writes
    // cannot simply follow that of the calls.
    BackEnd().SetImageMarks(image, ImageMarks{{0.1, false}, {0.2, false}, {0.3, false}});
    BackEnd().SetImageRotation(image, 30);
    BackEnd().SetImageChromaKey(image, EngineKey(true, "p", {}, {}));
    BackEnd().SetImageColorCorrection(image, {0, 7, 0, 0, 0, 0});
    // The store is broken between setting and flushing, so the changes are already pending when
    // their column or table disappears.
    Run(GetParam().breakStore);
    EXPECT_ANY_THROW(BackEnd().FlushDeferredImageChanges());

    // Kept as functions so that a query runs only when called; the one for the broken setting
    // could itself fail on the renamed column or table and is skipped below.
    const std::function<bool()> written[] = {
        [&] { return Stored("CcGreen") == "7"; },
        [&] { return Count("SELECT COUNT(*) FROM ImageChromaKeys WHERE ImageID=" + image.toStdString()) == 1; },
        [&] { return Stored("Rotate") == "30"; },
        [&] { return Count("SELECT COUNT(*) FROM ImageMarks WHERE ImageID=" + image.toStdString()) == 1; },
    };
    for (int aspect = 0; aspect < 4; ++aspect) {
        if (aspect != GetParam().broken) {
            // With the rotation broken, at 2, the correction and the key must be stored and the
            // marks not. What was written before the failure stays in the database despite the
            // exception.
            EXPECT_EQ(written[aspect](), aspect < GetParam().broken) << "setting " << aspect;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Broken, SqlImageWriteOrder,
    ::testing::Values(WriteOrderCase{"Correction", "ALTER TABLE Images RENAME COLUMN CcRed TO CcRedGone", 0},
                      WriteOrderCase{"ChromaKey", "RENAME TABLE ImageChromaKeys TO ImageChromaKeysGone", 1},
                      WriteOrderCase{"Rotation", "ALTER TABLE Images RENAME COLUMN Rotate TO RotateGone", 2},
                      WriteOrderCase{"Marks", "RENAME TABLE ImageMarks TO ImageMarksGone", 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
