#include "document/sqlbackend/sqljobmessages.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"


#include <utility>

namespace {

SqlJobMessagePresenter& Presenter()
{
    static SqlJobMessagePresenter presenter;
    return presenter;
}

} // namespace

QMessageBox::StandardButton ShowSqlJobMessage(
    const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    if (const SqlJobMessagePresenter& presenter = Presenter())
        return presenter(text, icon, buttons);
    QMessageBox box(icon, LoadStringResource(AFX_IDS_APP_TITLE), text, buttons);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

SqlJobMessagePresenter SetSqlJobMessagePresenter(SqlJobMessagePresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}

