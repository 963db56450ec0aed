/*
 * Shows a text in a modal warning box by passing it to ShowMessage.
 */
#include "mainframe/messagebox.h"

#include "foundation/errors/messagepresenter.h"

void AfxMessageBox(const QString& text, QWidget* parent)
{
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, parent);
}
