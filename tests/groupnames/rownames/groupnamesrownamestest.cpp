// The program's options of group row names: their settings keys, the one record a run keeps,
// and the dialog that edits and stores them.
#include "groupnames/rownames/groupnamesrownames.h"
#include "groupnames/rownames/groupnamesrownamesdlg.h"

#include "foundation/files/qtsettings.h"
#include "platform/registry/temporarysettings.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <functional>

namespace {

const RowNamesOptions kEverything{.Enabled = false,
                                  .Naming = 3,
                                  .Order = 1,
                                  .BackNameOn = true,
                                  .BackName = "Back",
                                  .FrontNameOn = true,
                                  .FrontName = "Front",
                                  .Override1On = true,
                                  .Override1Single = "Single",
                                  .Override3On = true,
                                  .Override3Middle = "Middle",
                                  .ReplaceRow = "Line",
                                  .Prepend = "<",
                                  .Append = ">",
                                  .Delimiter = ";"};

template <class Control>
Control* Find(QWidget& dialog, const QString& name)
{
    auto* control = dialog.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

void Press(QDialog& dialog, const char* text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromLatin1(text))
            button->click();
}

class GroupNamesRowNamesOptions : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(settingsFolder.isValid()); }

    // The settings file as it stands on disk now.
    static QStringList StoredKeys() { return OpenQtSettings()->allKeys(); }
    static void ForgetStoredKeys() { OpenQtSettings()->clear(); }

    // Runs the dialog with the user's part played by the function.
    static bool Run(QWidget* parent, const std::function<void(QDialog&)>& user)
    {
        const ScopedModalRunner runner([&](QDialog& shown) {
            user(shown);
            return shown.result();
        });
        GroupNamesRowNamesDlg dialog(parent);
        return dialog.runAndSave();
    }

    TemporarySettingsFolder settingsFolder;
};

TEST_F(GroupNamesRowNamesOptions, AreStoredUnderTheirKeysWithFlagsAsIntegersAndReadBack)
{
    {
        const auto settings = OpenQtSettings();
        EXPECT_EQ(ReadGroupNamesRowNamesOptions(*settings), RowNamesOptions());
        WriteGroupNamesRowNamesOptions(*settings, kEverything);
    }
    const auto settings = OpenQtSettings();
    EXPECT_EQ(settings->allKeys().size(), 13);
    EXPECT_EQ(settings->value("GroupNamesRowNames/Naming"), QVariant(3));
    EXPECT_EQ(settings->value("GroupNamesRowNames/Order"), QVariant(1));
    EXPECT_EQ(settings->value("GroupNamesRowNames/BackNameOn"), QVariant(1));
    EXPECT_EQ(settings->value("GroupNamesRowNames/Override3Middle"), QVariant("Middle"));
    EXPECT_EQ(settings->value("GroupNamesRowNames/Append"), QVariant(">"));
    RowNamesOptions expected = kEverything;
    expected.Enabled = true;
    expected.Delimiter.clear();
    EXPECT_EQ(ReadGroupNamesRowNamesOptions(*settings), expected);

    settings->setValue("GroupNamesRowNames/FrontNameOn", 0);
    EXPECT_FALSE(ReadGroupNamesRowNamesOptions(*settings).FrontNameOn);
}

TEST_F(GroupNamesRowNamesOptions, OkStoresEvenUnchangedOptionsAndTheNextTitlesUseThemWithoutReading)
{
    GroupNamesRowNames().setOptions(RowNamesOptions());
    ForgetStoredKeys();
    EXPECT_TRUE(Run(nullptr, [](QDialog& dialog) { Press(dialog, "OK"); }));
    EXPECT_EQ(StoredKeys().size(), 13);
    EXPECT_EQ(OpenQtSettings()->value("GroupNamesRowNames/Naming"), QVariant(0));

    EXPECT_TRUE(Run(nullptr, [](QDialog& dialog) {
        Find<QRadioButton>(dialog, "Naming3")->setChecked(true);
        Find<QLineEdit>(dialog, "Append")->setText(":");
        Press(dialog, "OK");
    }));
    EXPECT_EQ(OpenQtSettings()->value("GroupNamesRowNames/Naming"), QVariant(3));
    // Behind the run's back: the record read once is what counts.
    ForgetStoredKeys();
    EXPECT_EQ(GroupNamesRowNames().names(2), QStringList({"First Row:", "Second Row:"}));
}

TEST_F(GroupNamesRowNamesOptions, CancelStoresNothing)
{
    GroupNamesRowNames().setOptions(RowNamesOptions());
    ForgetStoredKeys();
    EXPECT_FALSE(Run(nullptr, [](QDialog& dialog) {
        Find<QCheckBox>(dialog, "BackNameOn")->setChecked(true);
        Find<QLineEdit>(dialog, "BackName")->setText("Back");
        Press(dialog, "Cancel");
    }));
    EXPECT_TRUE(StoredKeys().isEmpty());
    EXPECT_EQ(GroupNamesRowNames().options(), RowNamesOptions());
}

TEST_F(GroupNamesRowNamesOptions, TheDialogOpensAgainWithTheStoredOptionsAndShowsOnlyPrependAndAppend)
{
    GroupNamesRowNames().setOptions(RowNamesOptions());
    QWidget frame;
    frame.resize(100, 100);
    EXPECT_TRUE(Run(&frame, [&](QDialog& dialog) {
        EXPECT_FALSE(frame.isEnabled());
        EXPECT_TRUE(dialog.isEnabled());
        // Centred over a frame smaller than itself, yet wholly on the screen.
        const QRect room = frame.screen()->availableGeometry();
        EXPECT_GE(dialog.x(), room.left());
        EXPECT_GE(dialog.y(), room.top());
        Find<QRadioButton>(dialog, "Order1")->setChecked(true);
        Find<QCheckBox>(dialog, "Override3On")->setChecked(true);
        Find<QLineEdit>(dialog, "Override3Middle")->setText("Middle");
        Find<QLineEdit>(dialog, "Prepend")->setText("* ");
        Press(dialog, "OK");
    }));
    EXPECT_TRUE(frame.isEnabled());
    Run(&frame, [](QDialog& dialog) {
        EXPECT_TRUE(Find<QRadioButton>(dialog, "Order1")->isChecked());
        EXPECT_FALSE(Find<QRadioButton>(dialog, "Order0")->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(dialog, "Naming0")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(dialog, "Override3On")->isChecked());
        EXPECT_EQ(Find<QLineEdit>(dialog, "Override3Middle")->text(), "Middle");
        EXPECT_EQ(Find<QLineEdit>(dialog, "Prepend")->text(), "* ");
        EXPECT_TRUE(Find<QLineEdit>(dialog, "Prepend")->isVisibleTo(&dialog));
        EXPECT_TRUE(Find<QLineEdit>(dialog, "Append")->isVisibleTo(&dialog));
        EXPECT_FALSE(Find<QCheckBox>(dialog, "Enabled")->isVisibleTo(&dialog));
        EXPECT_FALSE(Find<QLineEdit>(dialog, "Delimiter")->isVisibleTo(&dialog));
        Press(dialog, "Cancel");
    });
    EXPECT_EQ(GroupNamesRowNames().names(3), QStringList({"* Row 3", "* Middle", "* Row 1"}));
}

// Every field comes back from its control, the hidden ones with what they were filled with;
// a naming or order no button stands for reads back as 0.
TEST(RowNamesDialog, ReadsEveryFieldBackOnOk)
{
    struct Case {
        RowNamesOptions given;
        RowNamesOptions read;
    };
    RowNamesOptions outOfRange = kEverything;
    outOfRange.Naming = 9;
    outOfRange.Order = -1;
    RowNamesOptions zeroed = outOfRange;
    zeroed.Naming = 0;
    zeroed.Order = 0;
    for (const auto& [given, read] : {Case{kEverything, kEverything}, Case{outOfRange, zeroed}}) {
        for (const std::int32_t flags : {0, 7}) {
            const ScopedModalRunner runner([](QDialog& shown) {
                Press(shown, "OK");
                return shown.result();
            });
            RowNamesDlg dialog(nullptr, given, flags);
            EXPECT_EQ(dialog.windowTitle(), "Row Names Setup");
            EXPECT_TRUE(dialog.runModal());
            EXPECT_EQ(dialog.options(), read) << "flags " << flags;
        }
    }
}

} // namespace
