/*
 * Shows a warning box with Abort, Retry and Ignore in one of two ways, and passes the button
 * pressed to one shared function that turns it into the loader's answer.
 */
#include "document/images/abortretryignore.h"

#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QApplication>

namespace {

bool Answered(QMessageBox::StandardButton answer, bool* abort)
{
    // An answer other than Retry or Abort counts as Ignore. The flag is written only on Abort and
    // is never cleared, so the caller must set it to false beforehand.
    if (answer == QMessageBox::Retry)
        return true;
    if (answer == QMessageBox::Abort) {
        if (!abort)
            throw CMyException(E_ABORT, "OnErrorAbortRetryIgnore", __FILE__, __LINE__);
        *abort = true;
    }
    return false;
}

} // namespace

bool OnErrorAbortRetryIgnore(const QString& message, bool* abort)
{
    return Answered(ShowMessage(message, QMessageBox::Warning,
                                QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                                QApplication::activeWindow()),
                    abort);
}

bool OnErrorAbortRetryIgnoreOnTop(const QString& message, bool* abort)
{
    // Built by hand because the box needs the onTop flag.
    UserMessage box;
    box.caption = LoadStringResource(AFX_IDS_APP_TITLE);
    box.text = message;
    box.icon = QMessageBox::Warning;
    box.buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    box.onTop = true;
    return Answered(PresentMessage(box), abort);
}
