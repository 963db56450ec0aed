// The file names, page names and backprint texts a back end makes of its pages from the print
// settings and the page's texts.
#include "printoutputtestsupport.h"

#include "document/detailfieldset.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "foundation/text/datetext.h"
#include "foundation/text/oledatetime.h"
#include "print/output/printto.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace printtest {
namespace {

// A back end that only names pages.
class NamingBackEnd final : public CPrintTo {
public:
    // The name tests leave the document null. PageTexts passes its own, since job names, job
    // fields and owner names are looked up through it.
    explicit NamingBackEnd(CTheDocument* document = nullptr)
        : CPrintTo(document)
    {
    }
    bool OutputPage(CPrintingDlg*, CPage&, PageCounter*, bool, std::int32_t, std::int32_t) override { return true; }
};

// One row of settings and arguments. The test passes copies, index and piece on unchanged. In
// these rows copies 0, index -1 and piece -1 leave no mark, while index and piece count from 0 and
// are shown one higher.
struct NameCase {
    const char* name;
    const char* prefix;
    // Chooses the source of the name: in the rows below 0 gives the object number, 1 the object
    // tag, 2 the running number, 3 the page title and 4 the unique text.
    std::int32_t use;
    const char* suffix;
    const char* extension;
    const char* title;
    std::int32_t copies;
    std::int32_t index;
    std::int32_t piece;
    // The names of the same page asked for in turn.
    std::vector<QString> expected;
};

// GoogleTest finds this overload by the type's namespace and uses it in failure messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class OutputFileNames : public ::testing::TestWithParam<NameCase> {
protected:
    PrintSettingsScope m_settings;
};

TEST_P(OutputFileNames, FollowTheSettings)
{
    const NameCase& c = GetParam();
    CPrintSettings& settings = GetPrintSettings();
    settings.filenamePrefix = QString::fromUtf8(c.prefix);
    settings.filenameUse = c.use;
    settings.filenameSuffix = QString::fromUtf8(c.suffix);
    settings.filenameExt = QString::fromUtf8(c.extension);
    // Asking for a name does not advance the number: the first row gets P7 three times and differs
    // only in the repeat mark.
    settings.nextNumber = 7;
    PlainPage page(QString::fromUtf8(c.title));
    // The three texts differ, so a result shows which one was taken. The tag's colon and the bar
    // in the unique text must both come out as underscores.
    page.objectNumber = QStringLiteral("12");
    page.objectTag = QStringLiteral("T:9");
    page.unique = QStringLiteral("U|1");
    // One back end answers all requests of a row because it counts the names it has given. A fresh
    // one for each row keeps an earlier "7" from turning the next into "7#2".
    NamingBackEnd backEnd;
    std::vector<QString> names;
    // The length of the expected list sets how often the same page is asked for.
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        names.push_back(backEnd.GetOutputFileName(page, c.copies, c.index, c.piece));
    EXPECT_EQ(names, c.expected);
}

// The parts follow one order: prefix, chosen text, suffix, marks, extension. With use 0, index 4
// and piece 1 the object number 12 becomes "12#5^2"; with use 4, suffix "-s" and 3 copies "U|1"
// becomes "U_1-s(3)".
INSTANTIATE_TEST_SUITE_P(
    PrintTo, OutputFileNames,
    ::testing::Values(
        NameCase{"ANameMadeAgainIsMarkedBeforeTheCopiesAndTheExtension", "P", 2, "", "jpg", "", 1, -1, -1,
                 {QStringLiteral("P7(1).jpg"), QStringLiteral("P7#2(1).jpg"), QStringLiteral("P7#3(1).jpg")}},
        NameCase{"SlashAndColonOfAPageNameBecomeUnderscores", "", 3, "", "", "Class 3/B: Lee", 0, -1, -1,
                 {QStringLiteral("Class 3_B_ Lee")}},
        NameCase{"EveryForbiddenCharacterBecomesAnUnderscore", "", 3, "", "", "a\"b\\c|d>e<f?g*h", 0, -1, -1,
                 {QStringLiteral("a_b_c_d_e_f_g_h")}},
        NameCase{"AWholePageHasNoSectionMark", "", 3, "", "", "Group", 0, -1, -1, {QStringLiteral("Group")}},
        NameCase{"PieceZeroIsMarkedOne", "", 3, "", "", "Group", 0, -1, 0, {QStringLiteral("Group^1")}},
        NameCase{"ASequentialNumberNeverTakesAnIndexMark", "", 2, "", "", "", 0, 4, -1, {QStringLiteral("7")}},
        NameCase{"AnObjectNumberTakesTheIndexThenThePiece", "", 0, "", "", "", 0, 4, 1, {QStringLiteral("12#5^2")}},
        NameCase{"AnObjectTagLosesItsColon", "", 1, "", "png", "", 0, -1, -1, {QStringLiteral("T_9.png")}},
        NameCase{"TheUniqueTextGoesBeforeTheSuffix", "", 4, "-s", "", "", 3, -1, -1, {QStringLiteral("U_1-s(3)")}},
        NameCase{"CopiesOneStillGetsItsMark", "", 2, "", "", "", 1, -1, -1, {QStringLiteral("7(1)")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputNames, TheRepeatCountBelongsToTheBackEnd)
{
    PrintSettingsScope settings;
    GetPrintSettings().filenameUse = 3;
    GetPrintSettings().filenameExt.clear();
    PlainPage page(QStringLiteral("Group"));
    NamingBackEnd first;
    EXPECT_EQ(first.GetOutputFileName(page, 0, -1, -1), QStringLiteral("Group"));
    // The second back end has given no name yet, so it answers "Group" without a mark, while the
    // first still remembers its own and answers "Group#2" below.
    NamingBackEnd second;
    EXPECT_EQ(second.GetOutputFileName(page, 0, -1, -1), QStringLiteral("Group"));
    EXPECT_EQ(first.GetOutputFileName(page, 0, -1, -1), QStringLiteral("Group#2"));
}

TEST(OutputNames, APathIsTheOutputFolderOfTheKindAndTheFileName)
{
    PrintSettingsScope settings;
    // The kind picks the folder: BitmapFile takes folderBitmap, and the path is that folder, a
    // slash and the file name.
    GetPrintSettings().outputKind = PrintOutputKind::BitmapFile;
    GetPrintSettings().folderBitmap = QStringLiteral("/out/prints");
    GetPrintSettings().filenameUse = 3;
    GetPrintSettings().filenameExt = QStringLiteral("jpg");
    PlainPage page(QStringLiteral("Group"));
    NamingBackEnd backEnd;
    EXPECT_EQ(backEnd.GetOutputPath(page, 0, -1, -1), QStringLiteral("/out/prints/Group.jpg"));
}

TEST(OutputNames, APieceOfTheOutputNameCarriesTheSectionMark)
{
    PlainPage page(QStringLiteral("Group"));
    NamingBackEnd backEnd;
    // Unlike the file name, this name shows neither copies nor index, and asking again adds no
    // repeat mark. A piece mark is set off by a space: "Group ^1" here, "Group^1" in a file name.
    EXPECT_EQ(backEnd.GetOutputName(page, 2, 3, -1), QStringLiteral("Group"));
    EXPECT_EQ(backEnd.GetOutputName(page, 2, 3, 0), QStringLiteral("Group ^1"));
    OptionsVariables& options = GetOptionsVariables();
    // The options are shared by the whole process, so the character is kept and put back by hand
    // for the tests that follow.
    const QChar section = options.PrintSectionChar;
    options.PrintSectionChar = u'$';
    EXPECT_EQ(backEnd.GetOutputName(page, 0, -1, 2), QStringLiteral("Group $3"));
    options.PrintSectionChar = section;
}

// The job file's back end of a job "Spring" with the job field "Campus" and the folder "F1"
// named "Class 3".
class SpringJob final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    QString GetJobTitle() override { return QStringLiteral("Spring"); }
    bool FolderExists(const CObjectID& folder) override { return folder == CObjectID(QStringLiteral("F1")); }
    QString GetFolderName(const CObjectID&) override { return QStringLiteral("Class 3"); }
};

class PageTexts : public ::testing::Test {
protected:
    // The field is defined with Id "1" and Name "Campus", but its value is stored under the Id.
    // "@job:Campus" therefore has to go from the name to the Id to reach "North".
    void SetUp() override
    {
        m_document.SetImpl(m_job);
        DetailFieldDef campus;
        campus.Id = QStringLiteral("1");
        campus.Name = QStringLiteral("Campus");
        m_job->GetEntities().FieldSet.JobFields.Add(campus);
        m_job->GetEntities().JobDetails.SetValue(QStringLiteral("1"), oleauto::Variant(QStringLiteral("North")));
    }

    // The text goes through the shared settings because GetBackprintText takes no template. Each
    // call replaces the one before.
    QString Backprint(const char* text)
    {
        GetPrintSettings().backprintText = QString::fromUtf8(text);
        return m_backEnd.GetBackprintText(m_page, 1, -1, -1);
    }

    PrintSettingsScope m_settings;
    // Declared before the job, the back end and the page, which take a reference or pointer to it
    // in their initializers; members are built in this order.
    CTheDocument m_document{0};
    std::shared_ptr<SpringJob> m_job = std::make_shared<SpringJob>(m_document);
    NamingBackEnd m_backEnd{&m_document};
    PlainPage m_page{QStringLiteral("Group"), &m_document};
};

TEST_F(PageTexts, AnOwnerIsNamedAfterThePageTitleWhenThePageAsksForIt)
{
    m_page.owner = CObjectRef(CObjectRef::kFolder, CObjectID(QStringLiteral("F1")));
    EXPECT_EQ(m_backEnd.GetPageName(m_page), QStringLiteral("Group"));
    // The owner is added in brackets when the page asks for it, has an owner, and its title does
    // not name the owner already. The steps below take away one condition at a time.
    m_page.nameWithOwner = true;
    EXPECT_EQ(m_backEnd.GetPageName(m_page), QStringLiteral("Group [Class 3]"));
    m_page.titleHasOwner = true;
    EXPECT_EQ(m_backEnd.GetPageName(m_page), QStringLiteral("Group"));
    m_page.titleHasOwner = false;
    m_page.owner = CObjectRef();
    EXPECT_EQ(m_backEnd.GetPageName(m_page), QStringLiteral("Group"));
}

TEST_F(PageTexts, TheJobNameAndTheDateGiveTheJobsTitleAndTodaysLongDate)
{
    // Worked out afresh at each call, so the text can be compared with the date before and the
    // date after it was made.
    const auto today = [] { return FormatDateLong(COleDateTime(QDateTimeToOleDate(QDateTime::currentDateTime()))); };
    const QString before = today();
    const QString text = Backprint("@jobname @date");
    // The day may turn while the text is made.
    EXPECT_TRUE(text == QStringLiteral("Spring ") + before || text == QStringLiteral("Spring ") + today()) << qPrintable(text);
    // An empty date would let the comparison above pass on "Spring " alone.
    EXPECT_FALSE(before.isEmpty());
}

TEST_F(PageTexts, FieldsComeFromTheJobThePageAndThePagesOwnTexts)
{
    m_page.pageField = QStringLiteral("Teacher");
    m_page.owner = CObjectRef(CObjectRef::kFolder, CObjectID(QStringLiteral("F1")));
    m_page.nameWithOwner = true;
    m_page.unique = QStringLiteral("U-1");
    // The prefix "job:" looks in the job's fields and "page:" in the page's; a bare name such as
    // "@Teacher" finds the page's field too. A name found nowhere gives empty text, so the
    // brackets close up.
    EXPECT_EQ(Backprint("@job:Campus"), QStringLiteral("North"));
    EXPECT_EQ(Backprint("@Teacher|@page:Teacher"), QStringLiteral("from the page|from the page"));
    EXPECT_EQ(Backprint("[@Unlisted]"), QStringLiteral("[]"));
    // The description stays "Group" although nameWithOwner is set: the owner goes into the page
    // name, not into this text.
    EXPECT_EQ(Backprint("@owner/@unique/@description"), QStringLiteral("Class 3/U-1/Group"));
    EXPECT_EQ(Backprint(""), QString());
}

TEST_F(PageTexts, TheDefaultBackprintIsThePageName)
{
    m_page.owner = CObjectRef(CObjectRef::kFolder, CObjectID(QStringLiteral("F1")));
    m_page.nameWithOwner = true;
    // A newly built settings object shows the default, whatever earlier tests put into the shared
    // one.
    EXPECT_EQ(CPrintSettings().backprintText, QStringLiteral("@page"));
    EXPECT_EQ(Backprint("@page"), QStringLiteral("Group [Class 3]"));
}

} // namespace
} // namespace printtest
