/*
 * Passes a text to the program's message box; the parent is null while no window of the program is
 * active.
 */
#include "document/sql/sqlmessage.h"

#include "foundation/errors/messagepresenter.h"

#include <QApplication>

void ShowSqlMessage(const QString& text)
{
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, QApplication::activeWindow());
}
