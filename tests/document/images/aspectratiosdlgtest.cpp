// The aspect ratio guides dialog: what inherited guides allow, when OK is possible, new,
// moved and removed rows, the colour choice, a cell that holds no number, and what OK and
// Cancel hand back.
#include "aspectratiosuser.h"

#include "document/images/aspectratiosdlg.h"

#include "foundation/errors/messagepresenter.h"
#include "oleauto/variantvalue.h"
#include "shell/controls/gridctrl.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kByMouse = 1;
constexpr unsigned kBySpace = 32;

// An inherited guide first, then two of the job's own.
AspectRatioSet MixedSet()
{
    struct Row {
        const char* description;
        std::int32_t x;
        std::int32_t y;
        std::uint32_t color;
        std::int32_t level;
    };
    AspectRatioSet set;
    for (const Row& row : {Row{"4:5", 4, 5, 0x0000FF, 1}, Row{"5:7", 5, 7, 0x00FFFF, 0}, Row{"2:3", 2, 3, 0x40FF00, 0}}) {
        AspectRatio& preset = set.Presets.emplace_back();
        preset.Level = row.level;
        preset.Description = QString::fromLatin1(row.description);
        preset.X = row.x;
        preset.Y = row.y;
        // Colours are stored with red in the lowest byte and blue in the third: 0x00FFFF is
        // yellow, and QColor(1, 2, 3) becomes 0x030201.
        preset.Color = row.color;
    }
    return set;
}

// Moves the focus to a guide's row, which the Remove, Up and Down buttons follow. Row 0 is the
// heading, so preset i of the set is in row i + 1.
void Select(CAspectRatiosDlg& dialog, int row)
{
    dialog.Grid()->SetFocusCell(row, CAspectRatiosDlg::kDescriptionColumn);
}

// Answers every colour dialog with the colour given (or cancels it) and counts the questions.
class ColorAnswer {
public:
    // The runner is handed the modal dialogs in place of a user. One that is not a colour dialog
    // is rejected without being counted, so asked tells how often a colour was really asked for.
    explicit ColorAnswer(std::optional<QColor> answer)
        : m_runner([this, answer](QDialog& dialog) {
            auto* picker = qobject_cast<QColorDialog*>(&dialog);
            if (!picker)
                return static_cast<int>(QDialog::Rejected);
            ++asked;
            started = picker->currentColor();
            if (!answer)
                return static_cast<int>(QDialog::Rejected);
            picker->setCurrentColor(*answer);
            return static_cast<int>(QDialog::Accepted);
        })
    {
    }

    int asked = 0;
    QColor started;

private:
    // Declared last so that asked and started exist before the runner can write to them and are
    // destroyed after it.
    ScopedModalRunner m_runner;
};

// Holds the messages the dialog puts to the user instead of showing them.
class CapturedMessages {
public:
    CapturedMessages()
    {
        // The presenter that was set before is kept and put back by the destructor, so captures
        // can be nested if they end in reverse order.
        m_previous = SetMessagePresenter([this](const UserMessage& message) {
            messages.push_back(message);
            return QMessageBox::Ok;
        });
    }
    ~CapturedMessages() { SetMessagePresenter(m_previous); }
    // The presenter points to this object, and a copy would put the previous one back a second
    // time, so copying is ruled out.
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    std::vector<UserMessage> messages;

private:
    MessagePresenter m_previous;
};

TEST(AspectRatiosDlg, ShowsTheSetAndItsControls)
{
    AspectRatioSet set = MixedSet();
    set.TrimOn = true;
    set.TrimX = 0;
    set.TrimY = 7;
    CAspectRatiosDlg dialog(set, true, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Aspect Ratio Guides"));
    CGridCtrl* grid = dialog.Grid();
    // The heading and three guides.
    ASSERT_EQ(grid->GetRowCount(), 4);
    EXPECT_EQ(grid->GetItemText(0, 1), QStringLiteral("Description"));
    EXPECT_EQ(grid->GetItemText(0, 5), QStringLiteral("On"));
    EXPECT_EQ(grid->GetItemText(2, CAspectRatiosDlg::kDescriptionColumn), QStringLiteral("5:7"));
    EXPECT_EQ(grid->GetItemText(2, CAspectRatiosDlg::kHeightColumn), QStringLiteral("7"));
    // A trim value of 0 shows as an empty edit.
    EXPECT_TRUE(dialog.TrimCheck()->isChecked());
    EXPECT_TRUE(dialog.TrimXEdit()->text().isEmpty());
    EXPECT_EQ(dialog.TrimYEdit()->text(), QStringLiteral("7"));
    // The second constructor argument was true, which selects the solid line style.
    EXPECT_TRUE(dialog.SolidButton()->isChecked());
}

TEST(AspectRatiosDlg, AnInheritedGuideOnlySwitchesOnAndOff)
{
    AspectRatioSet set = MixedSet();
    CAspectRatiosDlg dialog(set, false, nullptr);
    // The grid toggles only cells the user can see.
    dialog.show();
    CGridCtrl* grid = dialog.Grid();
    Select(dialog, 1);
    EXPECT_FALSE(dialog.RemoveButton()->isEnabled());
    EXPECT_FALSE(dialog.UpButton()->isEnabled());
    EXPECT_FALSE(dialog.DownButton()->isEnabled());
    // The loop stops before the On column, the one cell of an inherited guide that can still be
    // changed.
    for (int column = CAspectRatiosDlg::kDescriptionColumn; column < CAspectRatiosDlg::kOnColumn; ++column)
        EXPECT_FALSE(grid->IsCellEditable(1, column)) << column;
    ColorAnswer colors(QColor(1, 2, 3));
    grid->EditCell(1, CAspectRatiosDlg::kColorColumn, kByMouse);
    EXPECT_EQ(colors.asked, 0);

    // The guide starts switched on, so one toggle switches it off; the other values must come back
    // as they were.
    grid->EditCell(1, CAspectRatiosDlg::kOnColumn, kBySpace);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(set.Presets.size(), 3u);
    EXPECT_FALSE(set.Presets[0].On);
    EXPECT_EQ(set.Presets[0].Level, 1);
    EXPECT_EQ(set.Presets[0].Color, 0x0000FFu);
    EXPECT_EQ(set.Presets[1].Level, 0);
}

TEST(AspectRatiosDlg, NothingMovesAboveAnInheritedGuide)
{
    AspectRatioSet set = MixedSet();
    CAspectRatiosDlg dialog(set, false, nullptr);
    // Row 2 is the first of the job's own guides. The row above it is inherited, so it can go down
    // but not up.
    Select(dialog, 2);
    EXPECT_FALSE(dialog.UpButton()->isEnabled());
    EXPECT_TRUE(dialog.DownButton()->isEnabled());
    EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
    // The last row has another own guide above it and nothing below, so the buttons are the other
    // way round.
    Select(dialog, 3);
    EXPECT_TRUE(dialog.UpButton()->isEnabled());
    EXPECT_FALSE(dialog.DownButton()->isEnabled());
}

TEST(AspectRatiosDlg, MovesAndRemovesTheJobsOwnGuides)
{
    AspectRatioSet set = MixedSet();
    CAspectRatiosDlg dialog(set, false, nullptr);
    Select(dialog, 3);
    // 2:3 moves from row 3 to row 2 and the focus goes with it, so the next click acts on the same
    // guide.
    dialog.UpButton()->click();
    EXPECT_EQ(dialog.Grid()->GetFocusCell().row, 2);
    EXPECT_FALSE(dialog.UpButton()->isEnabled());
    // Down and up cancel each other out, leaving 4:5, 2:3, 5:7. Row 3 is now 5:7, and removing it
    // gives the list expected at the end.
    dialog.DownButton()->click();
    dialog.UpButton()->click();
    Select(dialog, 3);
    dialog.RemoveButton()->click();
    EXPECT_EQ(dialog.Grid()->GetRowCount(), 3);
    dialog.accept();
    EXPECT_EQ(Descriptions(set), (std::vector<QString>{QStringLiteral("4:5"), QStringLiteral("2:3")}));
}

TEST(AspectRatiosDlg, NewAddsAnOwnOneToOneGuideInBlackSwitchedOn)
{
    AspectRatioSet set = MixedSet();
    CAspectRatiosDlg dialog(set, false, nullptr);
    dialog.NewButton()->click();
    // The new guide goes below the three existing ones and gets the focus. The guide above it is
    // the job's own, so it can move up at once.
    EXPECT_EQ(dialog.Grid()->GetFocusCell().row, 4);
    EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
    EXPECT_TRUE(dialog.UpButton()->isEnabled());
    EXPECT_FALSE(dialog.DownButton()->isEnabled());
    dialog.accept();
    ASSERT_EQ(set.Presets.size(), 4u);
    // The new guide is compared with a default-constructed one, so the defaults of AspectRatio and
    // what New adds have to change together.
    EXPECT_EQ(set.Presets[3], AspectRatio());
}

// Texts typed into the two trim edits and whether OK may then be pressed. A 0 counts as missing,
// just like an empty edit, but neither matters while the trim is off.
struct TrimCase {
    const char* name;
    bool on;
    const char* x;
    const char* y;
    bool okEnabled;
};

class AspectRatiosDlgTrim : public testing::TestWithParam<TrimCase> {};

TEST_P(AspectRatiosDlgTrim, OkNeedsBothRatioNumbersWhileTheTrimIsOn)
{
    // The set has no guides, so OK depends on the trim alone; an empty list does not block it.
    AspectRatioSet set;
    CAspectRatiosDlg dialog(set, false, nullptr);
    dialog.TrimCheck()->setChecked(GetParam().on);
    // setText also works on an edit that is disabled, so the cases with the trim off can be filled
    // in the same way.
    dialog.TrimXEdit()->setText(QString::fromLatin1(GetParam().x));
    dialog.TrimYEdit()->setText(QString::fromLatin1(GetParam().y));
    EXPECT_EQ(dialog.OkButton()->isEnabled(), GetParam().okEnabled);
    EXPECT_EQ(dialog.TrimXEdit()->isEnabled(), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Cases, AspectRatiosDlgTrim,
                         testing::Values(TrimCase{"OnWithEmptyWidth", true, "", "5", false},
                                         TrimCase{"OnWithZeroHeight", true, "4", "0", false},
                                         TrimCase{"OnWithBoth", true, "4", "5", true},
                                         TrimCase{"OffWithEmptyWidth", false, "", "5", true}),
                         [](const testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

TEST(AspectRatiosDlg, AColorCellAsksTheColorDialogAndTakesItsAnswer)
{
    AspectRatioSet set = MixedSet();
    CAspectRatiosDlg dialog(set, false, nullptr);
    {
        // Each answer lives in its own block, so its runner is gone before the next one is
        // installed.
        ColorAnswer colors(QColor(1, 2, 3));
        dialog.Grid()->EditCell(2, CAspectRatiosDlg::kColorColumn, kByMouse);
        EXPECT_EQ(colors.asked, 1);
        // The colour dialog opens with the guide's present colour, 0x00FFFF, which is yellow.
        EXPECT_EQ(colors.started, QColor(255, 255, 0));
    }
    {
        ColorAnswer cancelled(std::nullopt);
        dialog.Grid()->EditCell(3, CAspectRatiosDlg::kColorColumn, kByMouse);
        EXPECT_EQ(cancelled.asked, 1);
    }
    dialog.accept();
    EXPECT_EQ(set.Presets[1].Color, 0x030201u);
    // A cancelled colour dialog leaves the guide's colour alone.
    EXPECT_EQ(set.Presets[2].Color, 0x40FF00u);
}

TEST(AspectRatiosDlg, ACellWithoutANumberKeepsTheDialogOpenAndTheSetUnchanged)
{
    AspectRatioSet set = MixedSet();
    const AspectRatioSet before = set;
    // Declared before the dialog so that it outlives it; without it the error message would be
    // shown and wait for a user.
    CapturedMessages captured;
    CAspectRatiosDlg dialog(set, false, nullptr);
    dialog.Grid()->SetItemValue(2, CAspectRatiosDlg::kWidthColumn, oleauto::Variant(QStringLiteral("wide")));
    // A second change that could be taken over without an error. The set is compared as a whole
    // below, so nothing may be written to it before all cells have been read.
    dialog.TrimCheck()->setChecked(true);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(set, before);
    ASSERT_EQ(captured.messages.size(), 1u);
    EXPECT_EQ(captured.messages[0].icon, QMessageBox::Critical);
}

TEST(AspectRatiosDlg, OkKeepsTheHeadGuidesAndHandsBackTheLineStyle)
{
    AspectRatioSet set = MixedSet();
    set.HeadGuideOn = true;
    set.HeadGuideTop = 0.1f;
    set.HeadGuideX = 3;
    // Copied after the head guide values are set. The user below touches only the trim and the
    // line style, so these values have to pass through the dialog unchanged.
    AspectRatioSet expected = set;
    expected.TrimOn = true;
    expected.TrimX = 8;
    expected.TrimY = 10;
    bool solid = false;
    // Plays the user inside EditAspectRatios. The cast to a reference throws if some other dialog
    // appears. Both trim numbers are entered before the click because OK is disabled until they
    // are there, and clicking a disabled button does nothing.
    ScopedModalRunner user([](QDialog& dialog) {
        auto& guides = dynamic_cast<CAspectRatiosDlg&>(dialog);
        guides.TrimCheck()->setChecked(true);
        guides.TrimXEdit()->setText(QStringLiteral("8"));
        guides.TrimYEdit()->setText(QStringLiteral("10"));
        guides.SolidButton()->setChecked(true);
        guides.OkButton()->click();
        return dialog.result();
    });
    EXPECT_TRUE(EditAspectRatios(set, solid, nullptr));
    EXPECT_TRUE(solid);
    EXPECT_EQ(set, expected);
}

TEST(AspectRatiosDlg, CancelChangesNothing)
{
    AspectRatioSet set = MixedSet();
    const AspectRatioSet before = set;
    bool solid = true;
    // Adds a guide, switches the trim on and picks a radio button before rejecting. The dialog has
    // to work on values of its own, as neither the set nor the line style may show any of this.
    ScopedModalRunner user([](QDialog& dialog) {
        auto& guides = dynamic_cast<CAspectRatiosDlg&>(dialog);
        guides.NewButton()->click();
        guides.TrimCheck()->setChecked(true);
        guides.findChild<QRadioButton*>()->setChecked(true);
        guides.reject();
        return dialog.result();
    });
    EXPECT_FALSE(EditAspectRatios(set, solid, nullptr));
    EXPECT_TRUE(solid);
    EXPECT_EQ(set, before);
}

} // namespace
