#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The warnings and questions of the SQL dialogs, in the program's message box: the
// application's title as caption, the icon and the buttons given, over the parent.
QMessageBox::StandardButton ShowSqlDialogMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                                 QMessageBox::StandardButtons buttons);

// Who shows them: the default a modal message box; tests put in their own to answer. Returns
// the one replaced; an empty function restores the default.
using SqlDialogMessagePresenter = std::function<QMessageBox::StandardButton(
    const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)>;
SqlDialogMessagePresenter SetSqlDialogMessagePresenter(SqlDialogMessagePresenter presenter);
