// The group-names editors of the row and the column block: what they show of a block, how
// their fields step and follow each other, what OK writes, and the sample they draw.
#include "editorstestsupport.h"

#include "../../platform/designengine/designenginetestsupport.h"

#include "design/editors/designeditgroupnamesdlg.h"
#include "designengine/groupnameselements.h"
#include "oleauto/bstr.h"
#include "shell/controls/dialogitem.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace designeditorstest {
namespace {

struct DialogKind {
    const char* name;
    CLSID clsid;
    IID iid;
    std::function<std::unique_ptr<CGroupNamesBlockDlg>()> make;
};

const DialogKind kRows{"Rows", CLSID_GroupNamesElement, IID_IGroupNamesElement,
                       [] { return std::make_unique<CDesignEditGroupNamesDlg>(); }};
const DialogKind kColumns{"Columns", CLSID_GroupNamesVerticalElement, IID_IGroupNamesVerticalElement,
                          [] { return std::make_unique<CDesignEditGroupNamesVerticalDlg>(); }};

QFont Font(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

class GroupNamesDialogTest : public ::testing::TestWithParam<DialogKind> {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }

    void SetUp() override
    {
        m_element = NewElement(GetParam().clsid);
        m_block = Ask<IGroupNamesBlock>(m_element.Get(), GetParam().iid);
        ASSERT_TRUE(m_block);
        ASSERT_EQ(m_block->PutLabelsFont(Font("DejaVu Sans", 14.0)), S_OK);
        ASSERT_EQ(m_block->PutNamesFont(Font("DejaVu Serif", 10.0)), S_OK);
        ASSERT_EQ(m_block->PutOverallHorizontal(kNamesJustified), S_OK);
        ASSERT_EQ(m_block->PutOverallVertical(kNamesBottom), S_OK);
        ASSERT_EQ(m_block->PutLabelsAlignment(kNamesRight), S_OK);
        ASSERT_EQ(m_block->PutNamesAlignment(kNamesCentre), S_OK);
        std::int32_t row = 0;
        ASSERT_EQ(m_block->AddRow(u"Old row", &row), S_OK);
        ASSERT_EQ(m_block->AddName(row, u"Old name"), S_OK);
        m_dialog = GetParam().make();
        ASSERT_EQ(m_dialog->Open(m_element.Get()), S_OK);
        m_dialog->show();
    }

    // The names of each row the block holds, row by row.
    std::vector<QStringList> Rows() const
    {
        std::vector<QStringList> rows;
        std::int32_t count = 0;
        EXPECT_EQ(m_block->GetRowCount(&count), S_OK);
        for (std::int32_t r = 0; r < count; ++r) {
            BSTR label = nullptr;
            EXPECT_EQ(m_block->GetRowLabel(r, &label), S_OK);
            QStringList row{oleauto::ToQString(label)};
            SysFreeString(label);
            std::int32_t names = 0;
            EXPECT_EQ(m_block->GetNameCount(r, &names), S_OK);
            for (std::int32_t n = 0; n < names; ++n) {
                BSTR name = nullptr;
                EXPECT_EQ(m_block->GetName(r, n, &name), S_OK);
                row.append(oleauto::ToQString(name));
                SysFreeString(name);
            }
            rows.push_back(row);
        }
        return rows;
    }

    ComPtr<IDesignElement> m_element;
    ComPtr<IGroupNamesBlock> m_block;
    std::unique_ptr<CGroupNamesBlockDlg> m_dialog;
};

// The block's larger size opens as the maximum and each alignment as stored; OK writes both
// fonts at the maximum, keeps the alignments and leaves the block with exactly the sample rows.
TEST_P(GroupNamesDialogTest, OkWritesOneSizeAndTheSampleRows)
{
    const bool columns = GetParam().clsid == CLSID_GroupNamesVerticalElement;
    EXPECT_EQ(m_dialog->AlignmentList(kOverallHorizontalId).currentIndex(), kNamesJustified);
    EXPECT_EQ(m_dialog->AlignmentList(kOverallVerticalId).currentIndex(), kNamesBottom);
    EXPECT_EQ(m_dialog->AlignmentList(kLabelsAlignmentId).currentIndex(), kNamesRight);
    if (!columns) {
        EXPECT_EQ(m_dialog->AlignmentList(kNamesAlignmentId).currentIndex(), kNamesCentre);
    }
    EXPECT_EQ(m_dialog->MaximumSize().currentText(), "14");
    EXPECT_EQ(m_dialog->FaceList(true).currentText(), "DejaVu Sans");
    EXPECT_FALSE(m_dialog->SameTypeface().isChecked());
    m_dialog->accept();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    QFont labels, names;
    ASSERT_EQ(m_block->GetLabelsFont(&labels), S_OK);
    ASSERT_EQ(m_block->GetNamesFont(&names), S_OK);
    EXPECT_DOUBLE_EQ(labels.pointSizeF(), 14.0);
    EXPECT_DOUBLE_EQ(names.pointSizeF(), 14.0);
    EXPECT_EQ(names.family(), "DejaVu Serif");
    const std::vector<QStringList> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const QStringList labelsWanted{"First Row", "Second Row", "Third Row", "Fourth Row"};
    const int counts[] = {4, 8, 6, 2};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].first(), labelsWanted[int(r)]);
        EXPECT_EQ(rows[r].size() - 1, counts[r]);
    }
    EXPECT_EQ(rows[1].last(), "Eighth Name");
    EXPECT_EQ(rows[3].last(), "Second Name");
    std::int32_t horizontal = -1, vertical = -1, labelsAlignment = -1;
    ASSERT_EQ(m_block->GetOverallHorizontal(&horizontal), S_OK);
    ASSERT_EQ(m_block->GetOverallVertical(&vertical), S_OK);
    ASSERT_EQ(m_block->GetLabelsAlignment(&labelsAlignment), S_OK);
    EXPECT_EQ(horizontal, kNamesJustified);
    EXPECT_EQ(vertical, kNamesBottom);
    EXPECT_EQ(labelsAlignment, kNamesRight);
}

// An empty names face, or an element that refuses its settings, beeps, writes nothing and
// keeps the dialog open.
TEST_P(GroupNamesDialogTest, RefusedOkKeepsTheBlockAndStaysOpen)
{
    const QByteArray before = designenginetest::DataOf(m_element.Get());
    m_dialog->FaceList(false).setCurrentText(QString());
    m_dialog->accept();
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(designenginetest::DataOf(m_element.Get()), before);

    m_dialog->FaceList(false).setCurrentText(QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(Ask<IElementData>(m_element.Get(), IID_IElementData)->Freeze(), S_OK);
    m_dialog->accept();
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(designenginetest::DataOf(m_element.Get()), before);
}

// "Same typeface" makes the names face follow the labels face; unchecked, they part.
TEST_P(GroupNamesDialogTest, SameTypefaceMakesTheNamesFollow)
{
    m_dialog->SameTypeface().setChecked(true);
    EXPECT_EQ(m_dialog->FaceList(false).currentText(), "DejaVu Sans");
    m_dialog->FaceList(true).setCurrentText(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(m_dialog->FaceList(false).currentText(), "DejaVu Serif");
    m_dialog->SameTypeface().setChecked(false);
    m_dialog->FaceList(true).setCurrentText(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(m_dialog->FaceList(false).currentText(), "DejaVu Serif");
}

// The two gap fields are the first and the second gap in both dialogs, under the captions of
// each; the column dialog has no names alignment.
TEST_P(GroupNamesDialogTest, GapFieldsWriteTheFirstAndSecondGap)
{
    const bool columns = GetParam().clsid == CLSID_GroupNamesVerticalElement;
    QStringList captions;
    for (const QLabel* label : m_dialog->findChildren<QLabel*>())
        captions.append(label->text());
    const int first = int(captions.indexOf(columns ? "Column-Column horizontal extra gap:" : "Labels-Names gap:"));
    const int second = int(captions.indexOf(columns ? "Labels-Names gap:" : "Row-Row vertical extra gap:"));
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(FindDialogItem(m_dialog.get(), kNamesAlignmentId) == nullptr, columns);
    m_dialog->GapEdit(true).setText(QStringLiteral("35"));
    m_dialog->GapEdit(false).setText(QStringLiteral("120"));
    m_dialog->accept();
    std::int16_t gap = 0;
    ASSERT_EQ(m_block->GetFirstGap(&gap), S_OK);
    EXPECT_EQ(gap, 35);
    ASSERT_EQ(m_block->GetSecondGap(&gap), S_OK);
    EXPECT_EQ(gap, 120);
}

// The sample shows the copy drawn: its pixels differ from the empty box's, and the element
// itself keeps its own rows until OK.
TEST_P(GroupNamesDialogTest, SampleIsDrawnFromACopy)
{
    const QImage drawn = m_dialog->Sample().grab().toImage();
    const std::unique_ptr<CGroupNamesBlockDlg> empty = GetParam().make();
    empty->show();
    empty->Sample().resize(m_dialog->Sample().size());
    const QImage blank = empty->Sample().grab().toImage();
    EXPECT_NE(drawn, blank);
    EXPECT_EQ(Rows().size(), 1u);
}

// An element that is not a block of the dialog's kind opens nothing: the sample stays the
// empty box, drawn without failing.
TEST_P(GroupNamesDialogTest, OtherElementLeavesTheSampleEmpty)
{
    const DialogKind& other = GetParam().clsid == CLSID_GroupNamesElement ? kColumns : kRows;
    const std::unique_ptr<CGroupNamesBlockDlg> dialog = GetParam().make();
    EXPECT_EQ(dialog->Open(NewElement(other.clsid).Get()), E_NOINTERFACE);
    dialog->show();
    const std::unique_ptr<CGroupNamesBlockDlg> untouched = GetParam().make();
    untouched->show();
    untouched->Sample().resize(dialog->Sample().size());
    EXPECT_EQ(dialog->Sample().grab().toImage(), untouched->Sample().grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GroupNamesDialogTest, ::testing::Values(kRows, kColumns),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeStep {
    const char* name;
    const char* field;
    int steps;
    const char* wanted;
};

class MaximumSizeStepTest : public ::testing::TestWithParam<SizeStep> {};

// The spin moves the field to whole numbers and never below 0.1.
TEST_P(MaximumSizeStepTest, StepsToWholeNumbers)
{
    CDesignEditGroupNamesDlg dialog;
    dialog.MaximumSize().setCurrentText(QString::fromLatin1(GetParam().field));
    dialog.StepMaximumSize(GetParam().steps);
    EXPECT_EQ(dialog.MaximumSize().currentText(), GetParam().wanted);
}

INSTANTIATE_TEST_SUITE_P(Steps, MaximumSizeStepTest,
                         ::testing::Values(SizeStep{"UpFromAHalf", "10.5", 1, "11"},
                                           SizeStep{"DownFromAHalf", "10.5", -1, "10"},
                                           SizeStep{"DownFromOne", "1", -1, "0.1"},
                                           SizeStep{"UpFromEmpty", "", 1, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace designeditorstest
