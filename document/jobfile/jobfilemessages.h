#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// The questions and notes the job-file back end puts to the user, in the program's message
// box: the application's title as caption, the icon and the buttons given.
QMessageBox::StandardButton ShowJobFileMessage(const QString& text, QMessageBox::Icon icon,
                                               QMessageBox::StandardButtons buttons);

// Who shows them: the default a modal message box; tests put in their own to answer. Returns
// the one replaced; an empty function restores the default.
using JobFileMessagePresenter =
    std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons)>;
JobFileMessagePresenter SetJobFileMessagePresenter(JobFileMessagePresenter presenter);
