/*
 * Checks how a printer record is kept, copied and classified, with no print server needed. The
 * profile tests save a record into a temporary settings folder and load it into a second one,
 * which must then equal the first, including whether it has a settings block at all. The remaining
 * tests work in memory: copies must own their block, and a driver counts as one that writes image
 * files by a mark in its name.
 */
#include "document/printsettings/printersettings.h"

#include "platform/registry/temporarysettings.h"
#include "printing/printerqueues.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Print\\Printer");

// The stored-entry tests share the section name but not the folder, which is made anew for each
// test.
class PrinterSettingsProfile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    TemporarySettingsFolder m_folder;
};

TEST_F(PrinterSettingsProfile, NoSettingsBlockStaysNoneThroughASaveAndALoad)
{
    PrinterSettings saved(QStringLiteral("Studio"));
    saved.SetProfileName(QStringLiteral("proof.icc"));
    ASSERT_TRUE(saved.Save(kSection, QString()));
    PrinterSettings loaded;
    // The old block is there to be removed: loading a record saved without one must clear it, not
    // leave it standing.
    loaded.SetDevMode(QByteArray("old"));
    loaded.Load(kSection, QString());
    EXPECT_EQ(loaded, saved);
    EXPECT_FALSE(loaded.GetDevMode());

    // The length is given because the block contains a zero byte. Without it the array would end
    // there and hold one byte instead of three.
    saved.SetDevMode(QByteArray("\x01\x00\x07", 3));
    ASSERT_TRUE(saved.Save(kSection, QStringLiteral("Cut")));
    loaded.Load(kSection, QStringLiteral("Cut"));
    EXPECT_EQ(loaded, saved);
    // The second argument of Save is put in front of each entry name, so "Cut" and "Name" make
    // "CutName". This lets several records share one section.
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("CutName")), QStringLiteral("Studio"));
}

TEST_F(PrinterSettingsProfile, AnEmptyProfileDeletesTheStoredOne)
{
    PrinterSettings settings(QStringLiteral("Studio"));
    settings.SetProfileName(QStringLiteral("proof.icc"));
    ASSERT_TRUE(settings.Save(kSection, QString()));
    settings.ClearProfileName();
    ASSERT_TRUE(settings.Save(kSection, QString()));
    // The fallback text comes back because the entry no longer exists.
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("ICMProfile"), QStringLiteral("gone")), QStringLiteral("gone"));
    PrinterSettings loaded;
    loaded.Load(kSection, QString());
    // The chosen name is asked for, since GetProfileName would fall back to the profile of the
    // queue.
    EXPECT_TRUE(loaded.GetChosenProfileName().isEmpty());
}

TEST(PrinterSettings, ACopyDuplicatesTheBlockAndSelfAssignmentChangesNothing)
{
    PrinterSettings original(QStringLiteral("Studio"));
    original.SetDevMode(QByteArray("\x01\x00\x02\x03", 4));
    original.SetProfileName(QStringLiteral("proof.icc"));
    PrinterSettings copy = original;
    EXPECT_EQ(copy, original);
    // Changing the original after the copy shows that the two do not share a block.
    original.SetDevMode(QByteArray("\x09", 1));
    EXPECT_EQ(*copy.GetDevMode(), QByteArray("\x01\x00\x02\x03", 4));

    // Through the reference both sides of the assignment are the same object. An assignment that
    // dropped its old block before copying would lose the four bytes here.
    PrinterSettings& same = copy;
    copy = same;
    EXPECT_EQ(*copy.GetDevMode(), QByteArray("\x01\x00\x02\x03", 4));
    EXPECT_EQ(copy.GetName(), QStringLiteral("Studio"));
}

struct DriverNameCase {
    const char* name;
    const char* driver;
    bool writesFiles;
};

class ZDrivers : public ::testing::TestWithParam<DriverNameCase> {};

TEST_P(ZDrivers, AreMarkedByCapitalZInBrackets)
{
    EXPECT_EQ(printing::IsImageFileDriverName(QString::fromLatin1(GetParam().driver)), GetParam().writesFiles);
}

// The match needs the exact text "(Z)", at any place in the name. A small z or a Z without
// brackets does not count.
INSTANTIATE_TEST_SUITE_P(PrinterSettings, ZDrivers,
                         ::testing::Values(DriverNameCase{"InTheMiddle", "Roll writer (Z) 8800", true},
                                           DriverNameCase{"AtTheEnd", "Lab writer (Z)", true},
                                           DriverNameCase{"LowerCase", "Roll writer (z) 8800", false},
                                           DriverNameCase{"NoBrackets", "Z printer", false},
                                           DriverNameCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<DriverNameCase>& info) { return info.param.name; });

TEST(PrinterSettings, AQueueThatIsNotThereIsNoFileDriver)
{
    // The mark is looked for in the driver's name and not in the queue's, so a queue name
    // containing "(Z)" is not enough.
    EXPECT_FALSE(PrinterSettings(QStringLiteral("no such queue (Z)")).IsZDriver());
    EXPECT_FALSE(PrinterSettings().IsZDriver());
}

} // namespace
