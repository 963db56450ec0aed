/*
 * Turns an internal inconsistency into a dated entry in a text file and a modal dialog carrying
 * the same details. ReportInternalError composes the texts and passes them to ShowBugReport, which
 * writes the entry first and presents the dialog second, so the entry does not depend on how the
 * dialog ends. Nothing is kept between calls.
 */
#include "document/details/internalerror.h"

#include "codepage/codepage.h"
#include "document/details/bugdialog.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/sourceplace.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <string>

#ifndef BREVANTO_SUPPORT_EMAIL
#error "BREVANTO_SUPPORT_EMAIL names the address internal error reports are sent to"
#endif

namespace {

QString ReportFolder()
{
    // The system can name a Desktop folder that does not exist on disk, so the path is tested for
    // both before it is used.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

void AppendEntry(const QString& details, const QString& reportFileName)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // The file is not opened in text mode, so the line ends are spelled out as "\r\n" and the
    // bytes go down exactly as built here.
    std::string entry = codepage::ToAnsi(QStringLiteral("--- %1 --- Internal Error ---").arg(stamp));
    entry += "\r\n";
    entry += codepage::ToAnsi(details);
    entry += "\r\n";

    // Unbuffered on a file opened for appending: the whole entry goes down in one write at the
    // end of the file, so entries of two programs reporting at once never interleave.
    QFile file(QDir(ReportFolder()).filePath(reportFileName));
    // Failing to open the file ends only this step; ShowBugReport goes on to the dialog.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    file.write(entry.data(), static_cast<qint64>(entry.size()));
}

} // namespace

void ReportInternalError(const char* sourceFile, unsigned int line, const QString& text)
{
    const QString applicationName = LoadStringResource(AFX_IDS_APP_TITLE);
    const QString reportFileName = applicationName + QStringLiteral(" Internal Error.txt");
    // A null file name is replaced by empty text before it becomes a string view, which must not
    // be built from a null pointer.
    const std::string_view component = foundation::SourceFileName(sourceFile ? sourceFile : "");
    // One pass over the pattern, so that a "%" in the name or the text stays as it is.
    const QString details = QStringLiteral("%1(%2): %3")
                                .arg(codepage::FromAnsi(component.data(), component.size()),
                                     QString::number(line), text);
    const QString message =
        QStringLiteral("Sorry! An internal error occurred saving this file.\n\n"
                       "The information below has been saved to `")
        + reportFileName + QStringLiteral("' on your Desktop. Please email this to ")
        + QString::fromUtf8(BREVANTO_SUPPORT_EMAIL)
        + QStringLiteral(" asap.\n\nYou should do File - Save to try again as soon as possible.");
    ShowBugReport(applicationName, message, details, reportFileName);
}

int ShowBugReport(const QString& caption, const QString& message, const QString& details,
                  const QString& reportFileName)
{
    AppendEntry(details, reportFileName);
    UserMessage report;
    report.caption = caption;
    report.text = message;
    report.details = details;
    // The lambda refers to the parameters of this call, so it must not be run after ShowBugReport
    // has returned.
    report.ownDialog = [&] {
        CBugDialog dialog(caption, message, details);
        return dialog.exec() == QDialog::Accepted ? QMessageBox::Ok : QMessageBox::Cancel;
    };
    // The dialog's result travels through PresentMessage as a message box button and is turned
    // back here; a button other than Ok counts as Rejected.
    return PresentMessage(report) == QMessageBox::Ok ? QDialog::Accepted : QDialog::Rejected;
}
