#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// The questions and notes the SQL back end puts to the user while it opens a job, in the
// program's message box: the application's title as caption, the icon and buttons given.
QMessageBox::StandardButton ShowSqlJobMessage(const QString& text, QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons);

// Who shows them: the default a modal message box; tests put in their own to answer. Returns
// the one replaced; an empty function restores the default.
using SqlJobMessagePresenter = std::function<QMessageBox::StandardButton(
    const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)>;
SqlJobMessagePresenter SetSqlJobMessagePresenter(SqlJobMessagePresenter presenter);

