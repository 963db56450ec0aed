/*
 * Swaps the home folder and the message presenter when constructed and puts them back when
 * destroyed. Both, like the test mode of QStandardPaths, belong to the whole process, so the lives
 * of two recorders must not overlap.
 */
#include "document/details/bugreportrecorder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kReportName = QStringLiteral("Brevanto Internal Error.txt");

} // namespace

// qgetenv gives an empty array both for an unset and for an empty variable, so a flag of its own
// tells the destructor whether to set HOME or remove it.
BugReportRecorder::BugReportRecorder()
    : m_previousHome(qgetenv("HOME"))
    , m_hadHome(qEnvironmentVariableIsSet("HOME"))
{
    EXPECT_TRUE(m_home.isValid());
    // The test mode makes the Desktop the home folder's "Desktop", whatever the user's own
    // folder settings say.
    QStandardPaths::setTestModeEnabled(true);
    qputenv("HOME", QFile::encodeName(m_home.path()));
    m_previousPresenter = SetMessagePresenter([this](const UserMessage& message) {
        shown.push_back({message.caption.toStdString(), message.text.toStdString(), message.details.toStdString()});
        return QMessageBox::Cancel;
    });
}

BugReportRecorder::~BugReportRecorder()
{
    SetMessagePresenter(m_previousPresenter);
    if (m_hadHome)
        qputenv("HOME", m_previousHome);
    else
        qunsetenv("HOME");
    QStandardPaths::setTestModeEnabled(false);
}

QString BugReportRecorder::DesktopFolder() const
{
    return QDir(m_home.path()).filePath(QStringLiteral("Desktop"));
}

void BugReportRecorder::MakeDesktop() const
{
    EXPECT_TRUE(QDir().mkpath(DesktopFolder()));
}

// Only the variable changes; the temporary folder stays, and the destructor still restores the
// user's value.
void BugReportRecorder::LoseHome()
{
    qputenv("HOME", QFile::encodeName(QDir(m_home.path()).filePath(QStringLiteral("gone"))));
}

// An empty report also gives an empty array; HasReportIn tells the two apart.
QByteArray BugReportRecorder::ReportIn(const QString& folder) const
{
    QFile file(QDir(folder).filePath(kReportName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool BugReportRecorder::HasReportIn(const QString& folder) const
{
    return QFile::exists(QDir(folder).filePath(kReportName));
}
