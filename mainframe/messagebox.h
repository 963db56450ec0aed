#pragma once

#include <QString>

class QWidget;

// The program's plain message box: the text with a warning sign, an OK button and the
// application's name as caption; for the messages of the start-up and of the main frame.
// Failures of commands go to the standard error boxes instead (foundation/errors/errorbox.h).
void AfxMessageBox(const QString& text, QWidget* parent = nullptr);
