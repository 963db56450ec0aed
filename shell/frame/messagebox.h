#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's plain message box: the text with a warning sign, an OK button and the
// application's name as caption; for the messages of the start-up and of the main frame.
// Failures of commands go to the standard error boxes instead (foundation/errorbox.h).
void AfxMessageBox(const QString& text, QWidget* parent = nullptr);

// Who shows the boxes; tests put in their own to see what would have been shown. Returns the
// one replaced; an empty function restores the default, a modal box.
using MessageBoxPresenter = std::function<void(const QString& text)>;
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);
