#include "document/images/abortretryignore.h"

#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"

#include <QApplication>

bool OnErrorAbortRetryIgnore(const QString& message, bool* abort)
{
    const auto answer = ShowMessage(message, QMessageBox::Warning,
                                    QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                                    QApplication::activeWindow());
    if (answer == QMessageBox::Retry)
        return true;
    if (answer == QMessageBox::Abort) {
        if (!abort)
            throw CMyException(E_ABORT, "OnErrorAbortRetryIgnore", __FILE__, __LINE__);
        *abort = true;
    }
    return false;
}
