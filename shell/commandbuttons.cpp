/*
 * Makes dialog buttons and finds them again through their item ids: the id set by SetDialogItemId
 * at creation is the one CommandButton looks up. The dialog becomes the parent of each button or
 * box and so deletes it.
 */
#include "shell/commandbuttons.h"

#include "shell/controls/dialogitem.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QPushButton* AddCommandButton(QWidget* dialog, int id, const QString& text)
{
    auto* button = new QPushButton(text, dialog);
    // Push buttons in a dialog are auto-default, so one with the focus would otherwise take Enter.
    button->setAutoDefault(false);
    SetDialogItemId(button, id);
    return button;
}

QPushButton* CommandButton(const QWidget* dialog, int id)
{
    // Also null when the id belongs to another kind of widget.
    return qobject_cast<QPushButton*>(FindDialogItem(dialog, id));
}

QDialogButtonBox* AddOkCancelBox(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    SetDialogItemId(box->button(QDialogButtonBox::Ok), 1);
    SetDialogItemId(box->button(QDialogButtonBox::Cancel), 2);
    box->button(QDialogButtonBox::Ok)->setDefault(true);
    // accept and reject are virtual: a dialog's own accept runs.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}
