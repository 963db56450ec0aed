// The cut marks dialog: what it shows of a record, the unit switch, New and Remove, and what
// OK hands back, including offsets with decimals and cells that hold no number.
#include "design/cutmarksdlg.h"

#include "imaging/units.h"
#include "oleauto/variantvalue.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/menulist.h"

#include "support/capturedmessages.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::CapturedMessages;

CCutMarks Marks(std::int32_t unit, std::vector<CutMark> marks, bool horizontal = true)
{
    CCutMarks record;
    record.m_unit = unit;
    record.m_horizontal = horizontal;
    record.m_marks = std::move(marks);
    return record;
}

QStringList Offsets(const CDesignCutMarksDlg& dialog)
{
    QStringList texts;
    for (int row = 1; row < dialog.Grid()->GetRowCount(); ++row)
        texts << dialog.Grid()->GetItemText(row, CDesignCutMarksDlg::kOffsetColumn);
    return texts;
}

void ChooseUnit(CDesignCutMarksDlg& dialog, std::int32_t unit)
{
    dialog.Units()->SetValue(unit);
    dialog.OnUnitChange();
}

TEST(CutMarksDialog, ShowsTheRecordAndOkKeepsMillimetreDecimals)
{
    CDesignCutMarksDlg dialog(Marks(qyvImage::kUnitMillimetres, {{63.5, true, false}, {127.25, false, false}}, false), nullptr);
    EXPECT_TRUE(dialog.VerticalButton()->isChecked());
    EXPECT_EQ(dialog.Units()->GetValueInt(), qyvImage::kUnitMillimetres);
    EXPECT_EQ(Offsets(dialog), (QStringList{"63.5", "127.25"}));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const CCutMarks& taken = dialog.GetCutMarks();
    EXPECT_FALSE(taken.m_horizontal);
    EXPECT_EQ(taken.m_unit, qyvImage::kUnitMillimetres);
    ASSERT_EQ(taken.m_marks.size(), 2u);
    EXPECT_EQ(taken.m_marks[0], (CutMark{63.5, true, false}));
    EXPECT_EQ(taken.m_marks[1], (CutMark{127.25, false, false}));
}

TEST(CutMarksDialog, SwitchingTheUnitConvertsAndARoundTripGivesTheOffsetsBack)
{
    CDesignCutMarksDlg dialog(Marks(qyvImage::kUnitInches, {{2.5, true, false}, {5, false, false}, {3.1, true, false}}), nullptr);
    ChooseUnit(dialog, qyvImage::kUnitMillimetres);
    EXPECT_EQ(Offsets(dialog), (QStringList{"63.5", "127", "78.74"}));
    ChooseUnit(dialog, qyvImage::kUnitInches);
    EXPECT_EQ(Offsets(dialog), (QStringList{"2.5", "5", "3.1"}));
    ChooseUnit(dialog, qyvImage::kUnitMillimetres);
    dialog.accept();
    EXPECT_EQ(dialog.GetCutMarks().m_unit, qyvImage::kUnitMillimetres);
    EXPECT_DOUBLE_EQ(dialog.GetCutMarks().m_marks[0].offset, 63.5);
}

TEST(CutMarksDialog, OkSortsTheMarksByOffsetAndTakesTheAxis)
{
    CDesignCutMarksDlg dialog(Marks(qyvImage::kUnitInches, {{7.5, true, false}, {2.5, false, true}, {5, true, false}}), nullptr);
    dialog.VerticalButton()->setChecked(true);
    dialog.accept();
    const CCutMarks& taken = dialog.GetCutMarks();
    EXPECT_FALSE(taken.m_horizontal);
    ASSERT_EQ(taken.m_marks.size(), 3u);
    EXPECT_EQ(taken.m_marks[0], (CutMark{2.5, false, false})) << "the dialog always writes extra false";
    EXPECT_EQ(taken.m_marks[1], (CutMark{5, true, false}));
    EXPECT_EQ(taken.m_marks[2], (CutMark{7.5, true, false}));
}

TEST(CutMarksDialog, NewAppendsAHardRowAtItsOffsetAndRemoveDeletesTheCurrentRow)
{
    CDesignCutMarksDlg dialog(Marks(qyvImage::kUnitInches, {{1, false, false}}), nullptr);
    EXPECT_FALSE(dialog.RemoveButton()->isEnabled()) << "no current row yet";
    dialog.NewButton()->click();
    const CGridCtrl::CellId current = dialog.Grid()->GetFocusCell();
    EXPECT_EQ(current.row, 2);
    EXPECT_EQ(current.col, CDesignCutMarksDlg::kOffsetColumn);
    EXPECT_TRUE(dialog.Grid()->GetItemValue(2, CDesignCutMarksDlg::kHardColumn).get().boolVal != VARIANT_FALSE);
    EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
    dialog.Grid()->SetItemText(2, CDesignCutMarksDlg::kOffsetColumn, QStringLiteral("4.25"));
    dialog.Grid()->SetFocusCell(1, CDesignCutMarksDlg::kOffsetColumn);
    dialog.RemoveButton()->click();
    EXPECT_EQ(Offsets(dialog), QStringList{"4.25"});
    dialog.accept();
    ASSERT_EQ(dialog.GetCutMarks().m_marks.size(), 1u);
    EXPECT_EQ(dialog.GetCutMarks().m_marks[0], (CutMark{4.25, true, false}));
}

struct BadCellCase {
    std::string name;
    QString text;
};

class CutMarksBadCell : public testing::TestWithParam<BadCellCase> {};

// A mark that silently became 0, or a failure dropped without a word, would lose the user's
// marks: OK must say so and stay open with the record as it was.
TEST_P(CutMarksBadCell, OkReportsTheCellAndStaysOpen)
{
    CapturedMessages messages;
    const CCutMarks given = Marks(qyvImage::kUnitInches, {{2.5, true, false}});
    CDesignCutMarksDlg dialog(given, nullptr);
    dialog.NewButton()->click();
    dialog.Grid()->SetItemText(2, CDesignCutMarksDlg::kOffsetColumn, GetParam().text);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("not a number"))) << messages.texts[0].toStdString();
    EXPECT_TRUE(dialog.GetCutMarks() == given);

    // The unit stays as shown too: a conversion would lose the row.
    ChooseUnit(dialog, qyvImage::kUnitMillimetres);
    EXPECT_EQ(dialog.Units()->GetValueInt(), qyvImage::kUnitInches);
    EXPECT_EQ(messages.texts.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cells, CutMarksBadCell,
    testing::Values(BadCellCase{"Empty", QString()}, BadCellCase{"Letters", QStringLiteral("abc")},
                    BadCellCase{"TwoPoints", QStringLiteral("1.2.3")}),
    [](const testing::TestParamInfo<BadCellCase>& info) { return info.param.name; });

} // namespace
