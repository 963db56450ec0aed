// The change-case and populate dialogs over a job file's fields: what they show first, what
// they enable, what they refuse and what they remember.
#include "details/detailschangecasedlg.h"
#include "details/detailspopulatedlg.h"
#include "detailspagetyping.h"
#include "document/details/changecasechoice.h"
#include "document/details/detailsvalues.h"
#include "document/details/fieldlist.h"
#include "document/details/populatesettings.h"
#include "document/jobfile/jobfiletest.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/menulist.h"
#include "shell/folderselectdlg.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kFolders = 1;
constexpr int kSubjects = 2;
constexpr int kFamilies = 4;

template <class W>
W* ItemOf(QWidget& dialog, int id)
{
    return static_cast<W*>(FindDialogItem(&dialog, id));
}

// A job with text, integer, date, currency, yes/no and graphic fields on every level; no
// remembered choices.
class FieldDialogs : public JobFileTest {
protected:
    void SetUp() override
    {
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("dialogs.qzh")), 0, {}, false));
        const DetailFields fields =
            FieldList({NamedField("Room"), NamedField("Age", DetailSpecialNone, DetailFieldInteger),
                       NamedField("Born", DetailSpecialNone, DetailFieldDate),
                       NamedField("Fee", DetailSpecialNone, DetailFieldCurrency),
                       NamedField("Paid", DetailSpecialNone, DetailFieldYesNo),
                       NamedField("Logo", DetailSpecialNone, DetailFieldGraphic)});
        document.SetSubjectDetailFields(fields);
        document.SetFamilyDetailFields(fields);
        document.SetFolderDetailFields(fields);
        Forget();
    }
    void TearDown() override
    {
        Forget();
        document.SetImpl(nullptr);
    }
    static void Forget()
    {
        for (const DetailsPageKind level : {kFolderPage, kSubjectPage, kFamilyPage}) {
            SetChangeCaseChoice(level, {});
            SetPopulateSettings(level, {});
        }
    }
};

TEST_F(FieldDialogs, ChangeCaseStartsUndefinedOffersNamesOnlyWhereTheLevelHasThem)
{
    for (const int level : {kFolders, kSubjects, kFamilies}) {
        CDetailsChangeCaseDlg dialog(&document, level, nullptr);
        const char* word = level == kFolders ? "folder" : level == kFamilies ? "family" : "subject";
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change %1 field case").arg(QLatin1String(word)));
        EXPECT_EQ(dialog.FieldList()->CurrentText(), "[undefined]");
        EXPECT_TRUE(dialog.RuleButton(0)->isChecked());
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        bool hasName = false;
        for (const CMenuList::Item& item : dialog.FieldList()->Items())
            hasName = hasName || item.text == "[name]";
        EXPECT_EQ(hasName, level != kSubjects) << word;
    }
}

struct TypeCase {
    const char* field;
    const char* typeText;
    bool ok;
};

class ChangeCaseType : public FieldDialogs, public testing::WithParamInterface<TypeCase> {};

TEST_P(ChangeCaseType, ShowsTheTypeAndTakesOnlyText)
{
    CDetailsChangeCaseDlg dialog(&document, kFamilies, nullptr);
    detailstest::ChooseMenuEntry(*dialog.FieldList(), QString::fromUtf8(GetParam().field));
    EXPECT_EQ(dialog.TypeLabel()->text(), QString::fromUtf8(GetParam().typeText));
    EXPECT_EQ(dialog.OkButton()->isEnabled(), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Fields, ChangeCaseType,
                         testing::Values(TypeCase{"Room", "text", true}, TypeCase{"Age", "integer no.", false},
                                         TypeCase{"Born", "date", false}, TypeCase{"Logo", "graphic", false},
                                         TypeCase{"[name]", "", true}, TypeCase{"[undefined]", "", false}),
                         [](const testing::TestParamInfo<TypeCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.field))
                                 if (std::isalpha(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

TEST_F(FieldDialogs, ChangeCaseRemembersTheUpperCasedFieldAndTheRuleAndCancelStoresNothing)
{
    {
        CDetailsChangeCaseDlg dialog(&document, kFolders, nullptr);
        detailstest::ChooseMenuEntry(*dialog.FieldList(), QStringLiteral("Room"));
        dialog.RuleButton(2)->click();
        dialog.reject();
        EXPECT_TRUE(GetChangeCaseChoice(kFolderPage).Field.isEmpty());
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(GetChangeCaseChoice(kFolderPage).Field, "ROOM");
    EXPECT_EQ(GetChangeCaseChoice(kFolderPage).Rule, 2);
    EXPECT_TRUE(GetChangeCaseChoice(kSubjectPage).Field.isEmpty());
    {
        CDetailsChangeCaseDlg dialog(&document, kFolders, nullptr);
        EXPECT_EQ(dialog.FieldList()->CurrentText(), "Room");
        EXPECT_TRUE(dialog.RuleButton(2)->isChecked());
        detailstest::ChooseMenuEntry(*dialog.FieldList(), QStringLiteral("[name]"));
        dialog.accept();
    }
    EXPECT_EQ(GetChangeCaseChoice(kFolderPage).Field, "{name}");

    SetChangeCaseChoice(kFamilyPage, {QStringLiteral("GONE"), 1});
    CDetailsChangeCaseDlg dialog(&document, kFamilies, nullptr);
    EXPECT_EQ(dialog.FieldList()->CurrentText(), "[undefined]");
    EXPECT_TRUE(dialog.RuleButton(1)->isChecked());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

TEST_F(FieldDialogs, PopulateStartsSequentialFromZeroWithLeadingZerosAndLengthEight)
{
    CDetailsPopulateDlg dialog(&document, kSubjects, CObjectID(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Populate subject field");
    EXPECT_EQ(dialog.FieldList()->CurrentText(), "[undefined]");
    EXPECT_TRUE(ItemOf<QRadioButton>(dialog, CDetailsPopulateDlg::IDC_SEQUENTIAL)->isChecked());
    EXPECT_EQ(ItemOf<QLineEdit>(dialog, CDetailsPopulateDlg::IDC_START)->text(), "0");
    EXPECT_TRUE(ItemOf<QCheckBox>(dialog, CDetailsPopulateDlg::IDC_LEADING_ZEROS)->isChecked());
    EXPECT_EQ(ItemOf<QLineEdit>(dialog, CDetailsPopulateDlg::IDC_LENGTH)->text(), "8");
    EXPECT_EQ(ItemOf<QLabel>(dialog, CDetailsPopulateDlg::IDC_FOLDER_NAME)->text(), "[none]");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

struct EnableCase {
    const char* name;
    const char* field;
    int method; // IDC_SEQUENTIAL, IDC_RANDOM or IDC_FIXED
    bool ok;
    bool numbersOnly; // the random kind shown is numbers only
};

class PopulateEnabling : public FieldDialogs, public testing::WithParamInterface<EnableCase> {};

TEST_P(PopulateEnabling, TakesTextAndIntegerFieldsOnlyAsTheyCanBeFilled)
{
    const EnableCase& c = GetParam();
    CDetailsPopulateDlg dialog(&document, kFolders, CObjectID(), nullptr);
    detailstest::ChooseMenuEntry(*dialog.FieldList(), QString::fromUtf8(c.field));
    ItemOf<QRadioButton>(dialog, c.method)->click();
    EXPECT_EQ(dialog.OkButton()->isEnabled(), c.ok);
    EXPECT_EQ(ItemOf<QRadioButton>(dialog, CDetailsPopulateDlg::IDC_NUMBERS)->isChecked(), c.numbersOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PopulateEnabling,
    testing::Values(EnableCase{"TextFixed", "Room", CDetailsPopulateDlg::IDC_FIXED, true, false},
                    EnableCase{"TagRandom", "[tag]", CDetailsPopulateDlg::IDC_RANDOM, true, false},
                    EnableCase{"IntegerSequential", "Age", CDetailsPopulateDlg::IDC_SEQUENTIAL, true, false},
                    EnableCase{"IntegerRandomIsNumbersOnly", "Age", CDetailsPopulateDlg::IDC_RANDOM, true, true},
                    EnableCase{"IntegerFixed", "Age", CDetailsPopulateDlg::IDC_FIXED, false, false},
                    EnableCase{"Date", "Born", CDetailsPopulateDlg::IDC_SEQUENTIAL, false, false},
                    EnableCase{"Currency", "Fee", CDetailsPopulateDlg::IDC_SEQUENTIAL, false, false},
                    EnableCase{"YesNo", "Paid", CDetailsPopulateDlg::IDC_SEQUENTIAL, false, false},
                    EnableCase{"Graphic", "Logo", CDetailsPopulateDlg::IDC_SEQUENTIAL, false, false},
                    EnableCase{"Undefined", "[undefined]", CDetailsPopulateDlg::IDC_SEQUENTIAL, false, false}),
    [](const testing::TestParamInfo<EnableCase>& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    int subjects;
    const char* field;
    int kind; // IDC_MIXTURE, IDC_LETTERS or IDC_NUMBERS
    const char* start;
    const char* refused; // a length OK refuses
    const char* taken;   // the least length OK takes
};

class PopulateLength : public FieldDialogs, public testing::WithParamInterface<LengthCase> {};

TEST_P(PopulateLength, RefusesLengthsOutsideTheBoundsAndKeepsTheDialogOpen)
{
    const LengthCase& c = GetParam();
    for (int index = 0; index < c.subjects; ++index)
        document.CreateSubject(CObjectID(), QString(), DetailValues());
    CDetailsPopulateDlg dialog(&document, kSubjects, CObjectID(), nullptr);
    detailstest::ChooseMenuEntry(*dialog.FieldList(), QString::fromUtf8(c.field));
    ItemOf<QRadioButton>(dialog, CDetailsPopulateDlg::IDC_RANDOM)->click();
    ItemOf<QRadioButton>(dialog, c.kind)->click();
    ItemOf<QLineEdit>(dialog, CDetailsPopulateDlg::IDC_START)->setText(QString::fromUtf8(c.start));
    auto* length = ItemOf<QLineEdit>(dialog, CDetailsPopulateDlg::IDC_LENGTH);
    length->setText(QString::fromUtf8(c.refused));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().startsWith("Please enter an integer")) << messages.front().toStdString();
    EXPECT_TRUE(GetPopulateSettings(kSubjectPage).Field.isEmpty());
    if (!c.taken)
        return;
    length->setText(QString::fromUtf8(c.taken));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetPopulateSettings(kSubjectPage).Length, QString::fromUtf8(c.taken).toInt());
    EXPECT_EQ(GetPopulateSettings(kSubjectPage).Method, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, PopulateLength,
    testing::Values(LengthCase{"NumbersFor500", 500, "Room", CDetailsPopulateDlg::IDC_NUMBERS, "0", "5", "6"},
                    LengthCase{"MixtureFor500", 500, "Room", CDetailsPopulateDlg::IDC_MIXTURE, "0", "3", "4"},
                    LengthCase{"IntegerAtMostNine", 1, "Age", CDetailsPopulateDlg::IDC_NUMBERS, "0", "10", "9"},
                    LengthCase{"NoObjectsTakeOne", 0, "Room", CDetailsPopulateDlg::IDC_NUMBERS, "0", "0", "1"},
                    LengthCase{"TextAtMost32", 0, "Room", CDetailsPopulateDlg::IDC_LETTERS, "0", "33", "32"},
                    LengthCase{"StartNotANumber", 0, "Room", CDetailsPopulateDlg::IDC_NUMBERS, "x1", "8", nullptr}),
    [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(FieldDialogs, PopulateSelectChoosesTheFolderOnlyAndCancelStoresNothing)
{
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("Class 3"), DetailValues());
    SetPopulateSettings(kFamilyPage, [] {
        PopulateSettings settings;
        settings.SelectedOnly = true;
        return settings;
    }());
    CDetailsPopulateDlg dialog(&document, kFamilies, CObjectID(), nullptr);
    EXPECT_TRUE(ItemOf<QCheckBox>(dialog, CDetailsPopulateDlg::IDC_SELECTED_ONLY)->isChecked());
    {
        const ScopedModalRunner chooser([&](QDialog& shown) {
            auto& select = static_cast<CFolderSelectDlg&>(shown);
            select.Tree()->setCurrentItem(select.ItemOf(folder));
            select.accept();
            return select.result();
        });
        ItemOf<QPushButton>(dialog, CDetailsPopulateDlg::IDC_SELECT)->click();
    }
    EXPECT_EQ(dialog.GetFolderId(), folder);
    EXPECT_EQ(ItemOf<QLabel>(dialog, CDetailsPopulateDlg::IDC_FOLDER_NAME)->text(), "Class 3");
    EXPECT_TRUE(ItemOf<QCheckBox>(dialog, CDetailsPopulateDlg::IDC_THIS_FOLDER)->isChecked());
    EXPECT_FALSE(ItemOf<QCheckBox>(dialog, CDetailsPopulateDlg::IDC_SELECTED_ONLY)->isChecked());
    ItemOf<QCheckBox>(dialog, CDetailsPopulateDlg::IDC_SELECTED_ONLY)->click();
    EXPECT_FALSE(ItemOf<QCheckBox>(dialog, CDetailsPopulateDlg::IDC_THIS_FOLDER)->isChecked());
    detailstest::ChooseMenuEntry(*dialog.FieldList(), QStringLiteral("Room"));
    dialog.reject();
    EXPECT_TRUE(GetPopulateSettings(kFamilyPage).Field.isEmpty());
    EXPECT_TRUE(GetPopulateSettings(kFamilyPage).SelectedOnly);
}

} // namespace
