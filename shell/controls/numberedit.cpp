/*
 * Makes digit-only edit boxes and reads them back. The validator limits what can be typed, but an
 * empty box or a number too large for an int still passes it, so reading checks the conversion
 * again.
 */
#include "shell/controls/numberedit.h"

#include "shell/controls/dialogitem.h"

#include "foundation/errors/messagepresenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* NewNumberEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    SetDialogItemId(edit, id);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

std::optional<int> ReadNumberEdit(QLineEdit* edit)
{
    bool isNumber = false;
    const int value = edit->text().trimmed().toInt(&isNumber);
    if (isNumber)
        return value;
    ShowMessage(QStringLiteral("Please enter an integer."), QMessageBox::Warning, QMessageBox::Ok, edit->window());
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

std::optional<int> ReadNumberEditWithin(QLineEdit* edit, int lowest, int highest)
{
    const std::optional<int> value = ReadNumberEdit(edit);
    // An empty result has already been reported with a message, so it is passed on without a beep.
    if (!value || (*value >= lowest && *value <= highest))
        return value;
    edit->setFocus();
    edit->selectAll();
    QApplication::beep();
    return std::nullopt;
}
