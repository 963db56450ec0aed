#include "shell/controls/numberedit.h"

#include "shell/controls/dialogitem.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* NewNumberEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    SetDialogItemId(edit, id);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}
