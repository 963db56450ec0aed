#include "document/details/internalerror.h"

#include "document/details/bugdialog.h"
#include "document/details/bugreportrecorder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The dialog needs a widget application; the other tests replace the dialog.
QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "document_details_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

const std::string kMessageStart =
    "Sorry! An internal error occurred saving this file.\n\n"
    "The information below has been saved to `Brevanto Internal Error.txt' on your Desktop. "
    "Please email this to ";
const std::string kMessageEnd = " asap.\n\nYou should do File - Save to try again as soon as possible.";
const QString kDateLine = QStringLiteral(R"(--- \d{4}/\d\d/\d\d \d\d:\d\d:\d\d --- Internal Error ---\r\n)");

bool IsReport(const QByteArray& bytes, const QStringList& detailLines)
{
    QString pattern = QStringLiteral("^");
    for (const QString& line : detailLines)
        pattern += kDateLine + QRegularExpression::escape(line) + QStringLiteral("\\r\\n");
    pattern += QStringLiteral("$");
    return QRegularExpression(pattern).match(QString::fromLatin1(bytes)).hasMatch();
}

TEST(InternalErrorReport, TwoReportsAppendTwoEntriesOlderFirstAndShowTheDialogEachTime)
{
    BugReportRecorder recorder;
    recorder.MakeDesktop();

    ReportInternalError("C:\\build\\detailsvalues.cpp", 42, "count[1] != size[2]");
    ReportInternalError("detailsvalues", 7, "second");

    EXPECT_TRUE(IsReport(recorder.ReportIn(recorder.DesktopFolder()),
                         {"detailsvalues.cpp(42): count[1] != size[2]", "detailsvalues(7): second"}))
        << recorder.ReportIn(recorder.DesktopFolder()).toStdString();
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[0].caption, "Brevanto");
    EXPECT_EQ(recorder.shown[0].details, "detailsvalues.cpp(42): count[1] != size[2]");
    EXPECT_THAT(recorder.shown[0].message, ::testing::StartsWith(kMessageStart));
    EXPECT_THAT(recorder.shown[0].message, ::testing::EndsWith(kMessageEnd));
    EXPECT_GT(recorder.shown[0].message.size(), kMessageStart.size() + kMessageEnd.size());
}

TEST(InternalErrorReport, AnExistingReportIsAppendedToNeverTruncated)
{
    BugReportRecorder recorder;
    recorder.MakeDesktop();
    {
        QFile earlier(recorder.DesktopFolder() + QStringLiteral("/Brevanto Internal Error.txt"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier entry\r\n");
    }
    ReportInternalError("a.cpp", 1, "later");
    const QByteArray report = recorder.ReportIn(recorder.DesktopFolder());
    EXPECT_TRUE(report.startsWith("earlier entry\r\n"));
    EXPECT_TRUE(IsReport(report.mid(15), {"a.cpp(1): later"}));
}

TEST(InternalErrorReport, TheFileHoldsEightBitText)
{
    BugReportRecorder recorder;
    recorder.MakeDesktop();
    ReportInternalError("a.cpp", 3, QStringLiteral("price \u20ac"));
    EXPECT_TRUE(recorder.ReportIn(recorder.DesktopFolder()).endsWith("a.cpp(3): price \x80\r\n"));
}

TEST(InternalErrorReport, WithoutADesktopTheReportGoesToTheHomeFolder)
{
    BugReportRecorder recorder;
    ReportInternalError("a.cpp", 5, "no desktop");
    EXPECT_TRUE(IsReport(recorder.ReportIn(recorder.HomeFolder()), {"a.cpp(5): no desktop"}));
    EXPECT_EQ(recorder.shown.size(), 1u);
}

TEST(InternalErrorReport, WithoutAnyFolderTheDialogIsStillShown)
{
    BugReportRecorder recorder;
    recorder.LoseHome();
    ReportInternalError("a.cpp", 6, "nowhere");
    EXPECT_FALSE(recorder.HasReportIn(recorder.HomeFolder()));
    EXPECT_FALSE(recorder.HasReportIn(recorder.DesktopFolder()));
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].details, "a.cpp(6): nowhere");
}

struct DetailsCase {
    const char* name;
    const char* sourceFile;
    unsigned int line;
    const char* text;
    const char* details;
};

class InternalErrorDetails : public ::testing::TestWithParam<DetailsCase> {};

TEST_P(InternalErrorDetails, NameTheSourcesLastComponentTheLineAndTheText)
{
    BugReportRecorder recorder;
    ReportInternalError(GetParam().sourceFile, GetParam().line, QString::fromUtf8(GetParam().text));
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].details, GetParam().details);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, InternalErrorDetails,
    ::testing::Values(DetailsCase{"NoSeparator", "detailsvalues", 12, "t", "detailsvalues(12): t"},
                      DetailsCase{"Backslashes", "D:\\src\\details\\x.cpp", 1, "t", "x.cpp(1): t"},
                      DetailsCase{"Slashes", "/src/details/x.cpp", 2, "t", "x.cpp(2): t"},
                      DetailsCase{"LastOfMixed", "a/b\\c/y.cpp", 3, "t", "y.cpp(3): t"},
                      DetailsCase{"PercentSignsStay", "z.cpp", 4, "50% of %1 %s", "z.cpp(4): 50% of %1 %s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CBugDialog, ShowsTheCaptionMessageAndDetailsAndClosesWithClose)
{
    TestApplication();
    CBugDialog dialog("Brevanto", "the message", "x.cpp(1): details");
    EXPECT_EQ(dialog.windowTitle(), "Brevanto");
    EXPECT_TRUE(dialog.isModal());

    const auto* message = dialog.findChild<QLabel*>("message");
    const auto* details = dialog.findChild<QPlainTextEdit*>("details");
    const auto* picture = dialog.findChild<QLabel*>("picture");
    ASSERT_TRUE(message && details && picture);
    EXPECT_EQ(message->text(), "the message");
    EXPECT_EQ(details->toPlainText(), "x.cpp(1): details");
    EXPECT_TRUE(details->isReadOnly());
    EXPECT_FALSE(picture->pixmap(Qt::ReturnByValue).isNull());

    const auto buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "Close");
    dialog.show();
    buttons[0]->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
