/*
 * Puts a message to the user through a replaceable presenter, or in a modal QMessageBox while none
 * is set. Both functions reach the same function-local static, which has no lock of its own.
 */
#include "document/jobfile/jobfilemessages.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <utility>

namespace {

JobFileMessagePresenter& Presenter()
{
    static JobFileMessagePresenter presenter;
    return presenter;
}

} // namespace

QMessageBox::StandardButton ShowJobFileMessage(const QString& text, QMessageBox::Icon icon,
                                               QMessageBox::StandardButtons buttons)
{
    if (const JobFileMessagePresenter& presenter = Presenter())
        return presenter(text, icon, buttons);
    QMessageBox box(icon, LoadStringResource(AFX_IDS_APP_TITLE), text, buttons);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

JobFileMessagePresenter SetJobFileMessagePresenter(JobFileMessagePresenter presenter)
{
    // Handing back the old presenter lets a test restore it afterwards.
    return std::exchange(Presenter(), std::move(presenter));
}
