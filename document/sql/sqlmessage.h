#pragma once

#include <QString>

#include <functional>

// How the database layer tells the user about a failed connect: a message box with an
// OK button, over the active window.
void ShowSqlMessage(const QString& text);

// Who shows the messages. The default shows the message box; tests put in their own to see
// what would have been shown. Returns the one replaced; an empty function restores the
// default.
using SqlMessagePresenter = std::function<void(const QString& text)>;
SqlMessagePresenter SetSqlMessagePresenter(SqlMessagePresenter presenter);
