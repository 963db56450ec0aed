#include "document/sql/sqlmessage.h"

#include "document/sql/sqllog.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

#include <utility>

namespace {

SqlMessagePresenter& Presenter()
{
    static SqlMessagePresenter presenter;
    return presenter;
}

void ShowMessageBox(const QString& text)
{
    // Without a GUI application there is no one to show a box to.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qCWarning(lcSql).noquote() << text;
        return;
    }
    QMessageBox box(QMessageBox::Warning, LoadStringResource(AFX_IDS_APP_TITLE), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace

void ShowSqlMessage(const QString& text)
{
    if (const SqlMessagePresenter& presenter = Presenter())
        presenter(text);
    else
        ShowMessageBox(text);
}

SqlMessagePresenter SetSqlMessagePresenter(SqlMessagePresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}
