// The profiles of the colour folders as lists, devices and the user's choice of a file.
#include "render/colorprofilefiles.h"
#include "testprofiles.h"

#include "foundation/graphics/colorprofilepath.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "icm/profile.h"
#include "shell/modalrunner.h"
#include "support/temporarydatafolders.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Builds a gray profile with a gamma of 2.2 and a D50 white, for the entries that must not pass as
// RGB. The curve can be freed before the bytes are taken because the profile keeps its own copy.
QByteArray GrayProfileBytes()
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    return rendertest::TakeProfileBytes(profile);
}

TEST(ColorProfileNames, ListTheFoldersProfilesOfTheDataSpaceEachNameOnce)
{
    TemporaryDataFolders folders;
    const QByteArray rgb = rendertest::SrgbProfileBytes([](cmsHPROFILE) {});
    folders.Put(QStringLiteral("user/color/icc/a.icc"), rgb);
    folders.Put(QStringLiteral("user/color/icc/b.icm"), rgb);
    // The system's "A.icc" is the user's "a.icc" by name, and the user's is what it resolves to.
    folders.Put(QStringLiteral("system/color/icc/A.icc"), GrayProfileBytes());
    folders.Put(QStringLiteral("system/color/icc/g.icc"), GrayProfileBytes());
    folders.Put(QStringLiteral("system/color/icc/readme.txt"), "no profile");

    // The data space is filtered before names are compared: asked for gray, the RGB a.icc is
    // already out, so A.icc is listed. With 0 nothing is filtered by data space, both files
    // compete for one name regardless of case, and a.icc wins. The text file is in none of the
    // lists.
    EXPECT_EQ(EnumColorProfileNames(icm::kRgbData), (QStringList {"a.icc", "b.icm"}));
    EXPECT_EQ(EnumColorProfileNames(icm::kGrayData), (QStringList {"A.icc", "g.icc"}));
    EXPECT_EQ(EnumColorProfileNames(0), (QStringList {"a.icc", "b.icm", "g.icc"}));

    QStringList named {"printer.icc"};
    // The callback appends to the list it is handed and leaves earlier entries alone. Its nonzero
    // return is what lets a Win32-style enumeration go on to the next profile.
    EXPECT_EQ(AddIcmProfileName(QStringLiteral("proof.icm"), named), 1);
    EXPECT_EQ(named, (QStringList {"printer.icc", "proof.icm"}));
}

TEST(DeviceColorProfiles, AreTheProgramsSrgbProfileOnceItIsInstalled)
{
    TemporaryDataFolders folders;
    const QImage device(4, 4, QImage::Format_RGB32);
    // Starts non-empty so that the check below proves a failed call clears the path.
    QString path = QStringLiteral("left over");
    EXPECT_FALSE(GetDeviceColorProfile(device, path));
    EXPECT_TRUE(path.isEmpty());
    ASSERT_TRUE(InstallStandardColorProfile());
    ASSERT_TRUE(GetDeviceColorProfile(device, path));
    EXPECT_EQ(path, QDir(GetColorDirectoryPath()).filePath(QString::fromLatin1(kStandardColorProfileName)));
}

struct BrowseCase {
    const char* name;
    const char* path;    // the path the browse starts with; "@" stands for the fresh folder
    const char* folder;  // where the dialog opens, "@" as above
    const char* chosen;  // the file the user picks; none: a cancel
    bool result;
};

// Expands "@/elsewhere" to the folder "elsewhere" inside the fresh data folders: mid(2) drops both
// the "@" and its slash. Text without a leading "@", the empty string included, comes back
// unchanged.
QString Place(const TemporaryDataFolders& folders, const char* text)
{
    QString place = QString::fromUtf8(text);
    if (place.startsWith(u'@'))
        place = folders.filePath(place.mid(2));
    return place;
}

class BrowseProfiles : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(BrowseProfiles, StartInTheColourFolderUnlessGivenAFullPath)
{
    const BrowseCase& c = GetParam();
    TemporaryDataFolders folders;
    // The content is no real profile, so these cases also show that a choice is accepted without
    // the file being parsed.
    folders.Put(QStringLiteral("user/color/icc/picked.icc"), "x");
    folders.Put(QStringLiteral("elsewhere/own.icc"), "x");
    // Stays empty if no dialog ever ran, which makes the title check below fail.
    std::optional<QString> title;
    QStringList filters;
    QString folder;
    ScopedModalRunner runner([&](QDialog& dialog) {
        // The cast is unchecked and holds only while the browse opens a QFileDialog.
        auto& files = static_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters();
        folder = files.directory().absolutePath();
        if (!c.chosen)
            return int(QDialog::Rejected);
        files.selectFile(Place(folders, c.chosen));
        return int(QDialog::Accepted);
    });
    QString path = Place(folders, c.path);
    const QString before = path;
    EXPECT_EQ(BrowseColorProfile(path, nullptr), c.result);
    EXPECT_EQ(title, QStringLiteral("Browse for Color Profile"));
    EXPECT_EQ(filters, QStringList {QStringLiteral("Color Profiles (*.icm *.icc)")});
    EXPECT_EQ(folder, Place(folders, c.folder));
    // A choice replaces the path; a cancel must leave the caller's text exactly as it was.
    EXPECT_EQ(path, c.chosen ? Place(folders, c.chosen) : before);
}

INSTANTIATE_TEST_SUITE_P(Starts, BrowseProfiles,
    ::testing::Values(BrowseCase {"NoPathOpensTheColourFolder", "", "@/user/color/icc", "@/user/color/icc/picked.icc", true},
        BrowseCase {"ANameOpensTheColourFolder", "picked.icc", "@/user/color/icc", "@/elsewhere/own.icc", true},
        BrowseCase {"AFullPathOpensItsFolder", "@/elsewhere/own.icc", "@/elsewhere", "@/user/color/icc/picked.icc", true},
        BrowseCase {"ACancelKeepsThePath", "picked.icc", "@/user/color/icc", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
