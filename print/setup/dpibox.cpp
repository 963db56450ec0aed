/*
 * Builds the editable resolution box, whose validator turns down anything but digits yet lets an
 * empty text through, and tests the number a dialog has read from it before that dialog accepts.
 */
#include "print/setup/dpibox.h"

#include "shell/controls/dialogitembuilding.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QComboBox* NewDpiBox(QWidget* parent, int id, const QStringList& choices)
{
    auto* box = WithDialogItemId(new QComboBox(parent), id);
    box->setEditable(true);
    box->addItems(choices);
    box->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

bool IsPositiveResolution(QComboBox& box, int dpi)
{
    if (dpi > 0)
        return true;
    box.setFocus();
    QApplication::beep();
    return false;
}
