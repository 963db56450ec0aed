/*
 * Shows a message through a replaceable function, or in a message box when none is set.
 */
#include "document/sqldialogs/sqldialogmessages.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <utility>

namespace {

SqlDialogMessagePresenter& Presenter()
{
    // Built on first use, so it is ready however early a caller installs a presenter.
    static SqlDialogMessagePresenter presenter;
    return presenter;
}

} // namespace

QMessageBox::StandardButton ShowSqlDialogMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                                 QMessageBox::StandardButtons buttons)
{
    // A replacement does not receive the parent, only the text, icon and buttons.
    if (Presenter())
        return Presenter()(text, icon, buttons);
    QMessageBox box(icon, LoadStringResource(AFX_IDS_APP_TITLE), text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

SqlDialogMessagePresenter SetSqlDialogMessagePresenter(SqlDialogMessagePresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}
