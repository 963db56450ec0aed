// How the export names its files, from the rule alone and for the images of a job.
#include "images/export/exportfilename.h"
#include "images/export/imageexportsettings.h"
#include "../../document/filecommands/filecommandtest.h"
#include "../../foundation/testpictures.h"
#include "../../shell/qstringprinter.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/newjobparameters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks the names given to exported image files at two levels. The table cases fill a rule and a
// source by hand and compare the composed name, so they need no document. The fixture below then
// inserts real images into a new job and asks for their names through the export settings, which
// shows where number, file title and expanded text come from. In both, the name is prefix, name
// part, postfix and extension in that order, and the mode alone decides the name part.
struct NameCase {
    const char* name;
    std::int32_t mode;
    std::int32_t width;
    const char* prefix;
    const char* postfix;
    const char* extension;
    bool pointWithoutExtension;
    std::int32_t number;
    std::optional<const char*> fileTitle;
    const char* text;
    const char* expected;
};

class ExportFileNames : public ::testing::TestWithParam<NameCase> {};

// Each case goes through the bare rule, so the template arrives as already finished text:
// TextAsItStands expects "@imagefilename" to come out unexpanded and the slash and colon around it
// to stay.
TEST_P(ExportFileNames, AreThePartsAroundTheNamePart)
{
    const NameCase& c = GetParam();
    ExportNameRule rule;
    rule.mode = c.mode;
    rule.width = c.width;
    rule.prefix = QString::fromUtf8(c.prefix);
    rule.postfix = QString::fromUtf8(c.postfix);
    rule.extension = QString::fromUtf8(c.extension);
    rule.pointWithoutExtension = c.pointWithoutExtension;
    ExportNameSource source;
    source.number = c.number;
    // The title is set only when the case has one. An unset title stands for an image without a
    // file, and in the original mode it is what turns the name part into the bracketed number, as
    // in "[12]".
    if (c.fileTitle)
        source.fileTitle = QString::fromUtf8(*c.fileTitle);
    source.text = QString::fromUtf8(c.text);
    EXPECT_EQ(ExportFileName(rule, source), QString::fromUtf8(c.expected));
}

// Width is a minimum of digits: at 3, number 7 gives "007" while 1234 keeps its four digits. Zero
// is raised to 1 and two billion is cut to the length of a file name. The bracketed number ignores
// the width, so 12 stays "[12]" at width 3. The case names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ExportFileNames,
    ::testing::Values(
        NameCase{"WidthPadsWithZeros", kExportNameNumbered, 3, "IMG_", "_a", "jpg", false, 7, std::nullopt, "", "IMG_007_a.jpg"},
        NameCase{"WidthIsAMinimum", kExportNameNumbered, 3, "IMG_", "_a", "jpg", false, 1234, std::nullopt, "", "IMG_1234_a.jpg"},
        NameCase{"NoExtensionNoPoint", kExportNameNumbered, 1, "IMG_", "_a", "", false, 7, std::nullopt, "", "IMG_7_a"},
        NameCase{"ExampleKeepsThePoint", kExportNameNumbered, 1, "IMG_", "", "", true, 3, std::nullopt, "", "IMG_3."},
        NameCase{"WidthBelowOneIsOne", kExportNameNumbered, 0, "", "", "tif", false, 0, std::nullopt, "", "0.tif"},
        NameCase{"HugeWidthIsHeldToANameLength", kExportNameNumbered, 2000000000, "", "", "", false, 5, std::nullopt, "",
                 "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000005"},
        NameCase{"OriginalTakesTheTitle", kExportNameOriginal, 3, "IMG_", "_a", "jpg", false, 12, "DSC_0042", "", "IMG_DSC_0042_a.jpg"},
        NameCase{"OriginalWithoutFileIsTheNumberInBrackets", kExportNameOriginal, 3, "IMG_", "_a", "jpg", false, 12, std::nullopt, "", "IMG_[12]_a.jpg"},
        NameCase{"TextAsItStands", kExportNameText, 3, "A/", ":b", "jpg", false, 12, std::nullopt, "@imagefilename", "A/@imagefilename:b.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

// A job file with images; the settings are the test's own record.
class ExportImageNames : public filecommandtest::FileCommandTest {
protected:
    void SetUp() override
    {
        testpictures::RegisterEngines();
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        // A fatal failure here keeps the test body from running, so the tests can take an open job
        // for granted.
        ASSERT_TRUE(document->NewJob(JobPath(QStringLiteral("Names.qzh")), 0, empty, true));
        // The naming maps are shared by key; only this key's entries count for the image export.
        // The extension is left alone, and the expected names show that a new record starts with
        // "jpg".
        settings.FilenamePre[kImageExportNamingKey] = QStringLiteral("IMG_");
        settings.FilenamePost[kImageExportNamingKey] = QStringLiteral("_a");
        settings.FilenameWidth = 3;
    }

    // Inserts a small grey picture, whose pixels play no part in the names. The path need not
    // exist on disk, since the bitmap is handed over directly; an empty path makes an image
    // without a file.
    CObjectID AddImage(const QString& filePath)
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        NewImageData data;
        data.Bitmap = testpictures::FromPicture(picture);
        data.FilePath = filePath;
        // Flag 1: the image refers to its file.
        return document->InsertImage(kGroupImages, -1, data, filePath.isEmpty() ? 0 : 1, ImageColorSettings());
    }

    CImageExportSettings settings;
};

TEST_F(ExportImageNames, NumberedAndOriginalNamesFollowTheImage)
{
    const CObjectID withFile = AddImage(QStringLiteral("/shots/day one/DSC_0042.JPG"));
    const CObjectID withoutFile = AddImage(QString());
    // The number is asked of the document and not written down, so the test does not depend on how
    // images are counted.
    const std::int32_t number = document->GetImageNumber(withoutFile);

    // The expected number is padded as the width of 3 demands: number 2 would give
    // "IMG_002_a.jpg".
    EXPECT_EQ(ExportImageFileName(*document, withoutFile, settings),
              QStringLiteral("IMG_%1_a.jpg").arg(number, 3, 10, QLatin1Char('0')));
    settings.OriginalFilename[kImageExportNamingKey] = kExportNameOriginal;
    // Folder and old extension both drop out of the title: "/shots/day one/DSC_0042.JPG" leaves
    // "DSC_0042", and the export's own "jpg" follows the postfix.
    EXPECT_EQ(ExportImageFileName(*document, withFile, settings), "IMG_DSC_0042_a.jpg");
    EXPECT_EQ(ExportImageFileName(*document, withoutFile, settings), QStringLiteral("IMG_[%1]_a.jpg").arg(number));
}

TEST_F(ExportImageNames, TheTextTemplateIsExpandedAndMadeAValidFileNameButNotThePrefixOrPostfix)
{
    const CObjectID image = AddImage(QStringLiteral("/shots/DSC_0042.JPG"));
    settings.OriginalFilename[kImageExportNamingKey] = kExportNameText;
    settings.FilenamePre[kImageExportNamingKey] = QStringLiteral("p/");
    settings.FilenamePost[kImageExportNamingKey] = QStringLiteral(":q");
    // The template was not set, so the default "@imagefilename" is at work. It expands to the name
    // with its extension, which is why ".JPG" stands before the postfix here but not in the
    // original mode.
    EXPECT_EQ(ExportImageFileName(*document, image, settings), "p/DSC_0042.JPG:q.jpg");
    // The slash and the colon inside the template each become an underscore, while the same
    // characters in "p/" and ":q" pass through unchanged.
    settings.FilenameText[kImageExportNamingKey] = QStringLiteral("@imagefilename/class:4");
    EXPECT_EQ(ExportImageFileName(*document, image, settings), "p/DSC_0042.JPG_class_4:q.jpg");
}

} // namespace
