/*
 * Drives the cutter's setup dialog without a user: the tests type into its fields, call accept()
 * in place of OK, and compare the shared cutter settings with what was typed. Refused numbers must
 * leave the settings alone and the dialog open; accepted ones must be stored. The last two tests
 * cover the nested dialogs, the folder chooser behind Browse and the setup dialog as the cutter
 * itself runs it.
 */
#include "print/cutter/scrcuttersetupdlg.h"

#include "cuttertestsupport.h"
#include "support/dialogroom.h"
#include "print/cutter/scrcutter.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// One set of typed numbers and its outcome. The numbers are text so that a case can hold an empty
// field or a value too large for 32 bits.
struct RefusalCase {
    const char* name;
    const char* from;
    const char* to;
    const char* next;
    // Empty: OK is taken.
    const char* message;
    // The dialog item that must hold the focus after a refusal; not looked at when OK is taken.
    int focus;
};

// The TEST_F cases further down share this fixture and so must not call GetParam(), which has a
// value only inside a TEST_P.
class ScrCutterSetup : public CutterTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ScrCutterSetup, ChecksTheNumbersInTurnAndKeepsTheDialogOpenOnTheFirstThatFails)
{
    const RefusalCase& c = GetParam();
    CSCRCutterSetupDlg dialog(nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.FromEdit()->setText(QString::fromLatin1(c.from));
    dialog.ToEdit()->setText(QString::fromLatin1(c.to));
    dialog.NextEdit()->setText(QString::fromLatin1(c.next));
    dialog.PathEdit()->setText(QStringLiteral("/cut"));
    dialog.accept();
    const ScrCutterSettings& settings = TheScrCutterSettings();
    if (*c.message == 0) {
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(settings.batchFrom, QString::fromLatin1(c.from).toUInt());
        EXPECT_EQ(settings.batchTo, QString::fromLatin1(c.to).toUInt());
        EXPECT_EQ(settings.batchNext, QString::fromLatin1(c.next).toUInt());
        EXPECT_EQ(settings.path, QStringLiteral("/cut"));
        return;
    }
    // Exactly one message: the checks stop at the first number that fails.
    EXPECT_EQ(m_messages, QStringList{QString::fromLatin1(c.message)});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(DialogItemId(dialog.focusWidget()), c.focus);
    // Still the defaults, and the typed "/cut" is not stored either: a refusal must not save part
    // of the input.
    EXPECT_EQ(settings.batchFrom, 32767u);
    EXPECT_EQ(settings.batchTo, 65530u);
    EXPECT_TRUE(settings.path.isEmpty());
}

// The cases sit on the edges of each check. FromAboveTo also shows the order: its next, 50000,
// lies below from, 50001, yet the complaint is about from and to. 4294967296 is 2 to the power 32,
// one more than an unsigned 32-bit number holds. Three equal numbers pass.
INSTANTIATE_TEST_SUITE_P(Numbers, ScrCutterSetup,
    ::testing::Values(RefusalCase{"FromBelowTheLowest", "32766", "65530", "40000", "Batch number 'from' must be >= 32767", 3759},
        RefusalCase{"ToAboveTheHighest", "32767", "65531", "40000", "Batch number 'to' must be <= 65530", 3760},
        RefusalCase{"FromAboveTo", "50001", "50000", "50000", "Batch number 'from' must be < 'to'", 3759},
        RefusalCase{"NextBelowFrom", "40000", "50000", "39999", "'next' batch number be between 'from' - 'to' range", 3761},
        RefusalCase{"NextAboveTo", "40000", "50000", "50001", "'next' batch number be between 'from' - 'to' range", 3761},
        RefusalCase{"NotANumber", "", "50000", "40000", "Please enter an unsigned integer.", 3759},
        RefusalCase{"Beyond32Bits", "32767", "4294967296", "40000", "Please enter an unsigned integer.", 3760},
        RefusalCase{"FromToAndNextAlike", "45000", "45000", "45000", "", 0},
        RefusalCase{"TheWholeCycle", "32767", "65530", "65530", "", 0}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(ScrCutterSetup, OpensWithTheSettingsAndStoresTheSideAndLinesOnOk)
{
    ScrCutterSettings& settings = TheScrCutterSettings();
    settings.path = QStringLiteral("/batches");
    settings.batchNext = 40000;
    settings.otherSide = true;
    settings.lines = {QStringLiteral("one"), QString(), QStringLiteral("three"), QString()};
    CSCRCutterSetupDlg dialog(nullptr);
    dialog.show();
    dialogtest::ExpectRoomy(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("SCR Cutter Setup"));
    EXPECT_EQ(dialog.PathEdit()->text(), QStringLiteral("/batches"));
    EXPECT_EQ(dialog.FromEdit()->text(), QStringLiteral("32767"));
    EXPECT_EQ(dialog.NextEdit()->text(), QStringLiteral("40000"));
    EXPECT_TRUE(dialog.OtherSideBox()->isChecked());
    EXPECT_EQ(dialog.LineEdit(2)->text(), QStringLiteral("three"));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(DialogItemId(dialog.LineEdit(k)), 3767 + k);

    dialog.OtherSideBox()->setChecked(false);
    dialog.LineEdit(3)->setText(QStringLiteral("@name"));
    dialog.accept();
    EXPECT_FALSE(settings.otherSide);
    EXPECT_EQ(settings.lines[3], QStringLiteral("@name"));
    EXPECT_EQ(settings.lines[0], QStringLiteral("one"));
}

TEST_F(ScrCutterSetup, BrowseAsksForTheOutputPathAndLeftAloneKeepsThePath)
{
    CSCRCutterSetupDlg dialog(nullptr);
    dialog.PathEdit()->setText(BatchFolder());
    QString title;
    // Has to be queued before the click, which does not return while the chooser is open; the
    // timer then fires in the chooser's own event loop and closes it. If no chooser came up, title
    // would stay empty and the check below would fail.
    QTimer::singleShot(0, [&] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = chooser->windowTitle();
            chooser->reject();
        }
    });
    dialog.BrowseButton()->click();
    EXPECT_EQ(title, QStringLiteral("Output path"));
    EXPECT_EQ(dialog.PathEdit()->text(), BatchFolder());
}

TEST_F(ScrCutterSetup, TheCuttersSetupRunsTheDialogOverItsParent)
{
    QWidget parent;
    QWidget* shownOver = nullptr;
    const ScopedModalRunner runner([&](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CSCRCutterSetupDlg*>(&dialog), nullptr);
        shownOver = dialog.parentWidget();
        return int(QDialog::Rejected);
    });
    CSCRCutter cutter;
    // Setup answers true although the runner reports the dialog as cancelled.
    EXPECT_TRUE(cutter.Setup(&parent));
    EXPECT_EQ(shownOver, &parent);
}

} // namespace
