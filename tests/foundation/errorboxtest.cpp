/*
 * Checks which message box the user gets for each kind of failure. The ErrorBoxes fixture swaps
 * the message presenter for one that records caption and text, so the Show functions and
 * RunUnderStandardHandler can be compared with expected lists without opening a window. The last
 * test builds a real box instead and inspects its properties without showing it.
 */
#include "foundation/errors/errorbox.h"

#include "com/errorinfo.h"
#include "foundation/errors/myexception.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Shown {
    std::string caption;
    std::string text;
    // Lets EXPECT_EQ compare whole vectors, so a missing, extra or reordered box fails the test
    // too.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Shown.
void PrintTo(const Shown& s, std::ostream* os) { *os << "[" << s.caption << "] " << s.text; }

// Puts a recorder in place of the message box for one test.
class ErrorBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call returns the presenter it replaces. TearDown has to put that one back, because
        // the lambda captures this and must not be called once the fixture is gone.
        m_previous = SetMessagePresenter([this](const UserMessage& message) {
            shown.push_back({message.caption.toStdString(), message.text.toStdString()});
            // Answers as if the user had pressed OK, so the caller goes on at once.
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { SetMessagePresenter(m_previous); }

    std::vector<Shown> shown;

private:
    MessagePresenter m_previous;
};

TEST_F(ErrorBoxes, AnExceptionShowsItsTextUnderTheApplicationsName)
{
    ShowExceptionMessage(CMyException(E_FAIL, "Cannot open file."));
    // Byte 0x80 is the euro sign in Windows-1252 but is not valid UTF-8 on its own, so the
    // expected text shows which decoding was used.
    ShowExceptionMessage(std::runtime_error("5 \x80")); // the 8-bit code page
    // An empty text would give an empty box, so the general message takes its place.
    ShowExceptionMessage(std::runtime_error(""));
    EXPECT_EQ(shown, (std::vector<Shown>{{"Brevanto", "Cannot open file."},
                                         {"Brevanto", "5 \u20AC"},
                                         {"Brevanto", "An unexpected error occurred."}}));
}

TEST_F(ErrorBoxes, TheUnexpectedErrorIsTheSystemsText)
{
    ShowUnexpectedErrorMessage();
    EXPECT_EQ(shown, (std::vector<Shown>{{"Brevanto", "An unexpected error occurred."}}));
    EXPECT_EQ(FormatUnexpectedError(), "An unexpected error occurred.");
}

TEST_F(ErrorBoxes, AComErrorWithoutASourceTakesTheApplicationsName)
{
    ShowComErrorMessage(ComError(E_FAIL));
    EXPECT_EQ(shown, (std::vector<Shown>{{"Brevanto", "Unspecified error"}}));
}

// completed is what RunUnderStandardHandler must return: true when the body ends normally, false
// when it threw and the exception was turned into a box.
struct HandlerCase {
    const char* name;
    std::function<void()> body;
    bool completed;
    std::vector<Shown> shown;
};

// Without it GoogleTest would print the raw bytes of the row, as the struct has no stream
// operator.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class StandardHandler : public ErrorBoxes, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(StandardHandler, ReportsEachKindWithItsBox)
{
    // This has to run before the next line, since the call is what fills shown.
    EXPECT_EQ(RunUnderStandardHandler(GetParam().body), GetParam().completed);
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StandardHandler,
    ::testing::Values(
        HandlerCase{"Nothing", [] {}, true, {}},
        HandlerCase{"ProgramException", [] { throw CMyException(E_ABORT, "Stopped."); }, false,
                    {{"Brevanto", "Stopped."}}},
        HandlerCase{"StandardException", [] { throw std::out_of_range("Index out of range"); }, false,
                    {{"Brevanto", "Index out of range"}}},
        HandlerCase{"ComError", [] { throw ComError(E_INVALIDARG); }, false,
                    {{"Brevanto", "The parameter is incorrect."}}},
        HandlerCase{"Anything", [] { throw 42; }, false, {{"Brevanto", "An unexpected error occurred."}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorBox, IsAnOwnerlessTopMostModalErrorWithOneOkButton)
{
    // QMessageBox is a widget and needs a live QApplication. Qt keeps referring to argc and argv,
    // so they are declared first and outlive it.
    int argc = 1;
    char name[] = "foundation_tests";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    const auto box = CreateMessageBox(ErrorBoxMessage("Brevanto", "Cannot open file."));
    EXPECT_EQ(box->windowTitle(), "Brevanto");
    EXPECT_EQ(box->text(), "Cannot open file.");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace
