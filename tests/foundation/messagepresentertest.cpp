#include "foundation/errors/messagepresenter.h"

#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the program's message box hands to whoever shows it, and what that one answers.
TEST(MessagePresenter, TheProgramsBoxCarriesTheApplicationsNameTheIconButtonsAndOwner)
{
    std::optional<UserMessage> shown;
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        shown = message;
        return QMessageBox::No;
    });
    // Only passed on, never used as a widget: no application is needed for it.
    auto* const owner = reinterpret_cast<QWidget*>(0x10);

    const QMessageBox::StandardButton answer
        = ShowMessage("Save the job now?", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, owner);
    SetMessagePresenter(previous);

    EXPECT_EQ(answer, QMessageBox::No);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption, "Brevanto");
    EXPECT_EQ(shown->text, "Save the job now?");
    EXPECT_EQ(shown->icon, QMessageBox::Question);
    EXPECT_EQ(shown->buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    EXPECT_EQ(shown->parent, owner);
    EXPECT_FALSE(shown->onTop);
}

TEST(MessagePresenter, SettingOneHandsBackTheOneBeforeAndAnEmptyOneRestoresTheDefault)
{
    int firstCalls = 0;
    const MessagePresenter original = SetMessagePresenter([&](const UserMessage&) {
        ++firstCalls;
        return QMessageBox::Ok;
    });
    const MessagePresenter first = SetMessagePresenter({});
    ASSERT_TRUE(first);
    first(UserMessage{});
    EXPECT_EQ(firstCalls, 1);

    // The default, without a widget application to show a box on, logs the message and
    // answers with no button rather than opening a box nobody could see.
    EXPECT_EQ(ShowMessage("No one to show this to.", QMessageBox::Warning, QMessageBox::Ok), QMessageBox::NoButton);
    EXPECT_EQ(firstCalls, 1);
    SetMessagePresenter(original);
}

} // namespace
