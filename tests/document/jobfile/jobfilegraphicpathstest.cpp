// Where a job file looks for the picture file of a graphic kept by reference.
#include "document/jobfile/jobfilegraphicpaths.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One input to jobfile::GraphicPathCandidates and the full list it must give. The places are plain
// text, so no case needs a file on disk.
struct PathCase {
    const char* name;
    const char* source;
    // True passes an empty folder and an empty title along with the flag.
    bool untitled;
    QStringList searchPaths;
    QStringList expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class GraphicPathCandidates : public ::testing::TestWithParam<PathCase> {};

TEST_P(GraphicPathCandidates, AreTheSearchPathsThenTheJobsFolderAndItsTwoFolders)
{
    const PathCase& c = GetParam();
    const QString folder = c.untitled ? QString() : QStringLiteral("/jobs/F");
    const QString title = c.untitled ? QString() : QStringLiteral("T");
    // The lists are compared whole, so the order of the places counts as much as their presence:
    // the first place is the one to be tried first.
    EXPECT_EQ(jobfile::GraphicPathCandidates(QString::fromUtf8(c.source), folder, title, c.untitled, c.searchPaths),
              c.expected);
}

// The three places beside a titled job, in order: its folder, then the two folders named after its
// title. They follow the search paths in the cases of a titled job with a bare name.
const QStringList kBeside{"/jobs/F/logo.png", "/jobs/F/T#graphics/logo.png", "/jobs/F/T#images/logo.png"};

QStringList Then(QStringList first, const QStringList& rest)
{
    return first + rest;
}

// In the search paths "@" gives the job's folder and "@+" its title, so "/art/@+" becomes /art/T.
// An absolute source gives nine places: itself, its bare name in the search path and the three
// folders, then the whole name in those same four.
INSTANTIATE_TEST_SUITE_P(
    , GraphicPathCandidates,
    ::testing::Values(
        PathCase{"BareNameWithoutSearchPaths", "logo.png", false, {}, kBeside},
        PathCase{"AbsoluteSearchPath", "logo.png", false, {"/art"}, Then({"/art/logo.png"}, kBeside)},
        PathCase{"TitleInASearchPath", "logo.png", false, {"/art/@+"}, Then({"/art/T/logo.png"}, kBeside)},
        PathCase{"FolderInASearchPath", "logo.png", false, {"@\\pics"}, Then({"/jobs/F/pics/logo.png"}, kBeside)},
        PathCase{"BackslashesAndSlashesAlike", "logo.png", false, {"/art\\sub/"}, Then({"/art/sub/logo.png"}, kBeside)},
        PathCase{"RelativeSearchPathFromTheJobsFolder", "logo.png", false, {".\\pics", "more"},
                 Then({"/jobs/F/pics/logo.png", "/jobs/F/more/logo.png"}, kBeside)},
        PathCase{"DriveRelativeSearchPathSkipped", "logo.png", false, {"C:pics"}, kBeside},
        PathCase{"IncompleteServerPathsSkipped", "logo.png", false, {"\\\\", "\\\\server", "\\\\server\\\\x"}, kBeside},
        PathCase{"ServerShareKept", "logo.png", false, {"\\\\server\\share"},
                 Then({"//server/share/logo.png"}, kBeside)},
        PathCase{"UntitledSkipsTitleFolderAndRelativePaths", "logo.png", true,
                 {"/art/@+", "@\\pics", "pics", "/art"}, {"/art/logo.png"}},
        PathCase{"UntitledWithNoAbsolutePathHasNone", "logo.png", true, {"pics"}, {}},
        PathCase{"AbsoluteSourceFirstThenItsNameThenTheWholeName", "D:\\art\\logo.png", false, {"/art"},
                 {"D:/art/logo.png", "/art/logo.png", "/jobs/F/logo.png", "/jobs/F/T#graphics/logo.png",
                  "/jobs/F/T#images/logo.png", "/art/D:/art/logo.png", "/jobs/F/D:/art/logo.png",
                  "/jobs/F/T#graphics/D:/art/logo.png", "/jobs/F/T#images/D:/art/logo.png"}},
        PathCase{"NoSourceNoPlace", "", false, {"/art"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
