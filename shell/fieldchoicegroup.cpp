/*
 * Builds a titled frame that holds a list and a label side by side, and hands back all three so
 * that the dialog can fill and place them.
 */
#include "shell/fieldchoicegroup.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/menulist.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

FieldChoiceGroup MakeFieldChoiceGroup(const QString& title, int listId, int typeId, QWidget* parent)
{
    FieldChoiceGroup made{new QGroupBox(title, parent), nullptr, nullptr};
    auto* row = new QHBoxLayout(made.group);
    made.list = new CMenuList(made.group);
    SetDialogItemId(made.list, listId);
    made.list->setMinimumSize(160, 22);
    made.type = new QLabel(made.group);
    SetDialogItemId(made.type, typeId);
    made.type->setMinimumWidth(80);
    // The stretch of 1 gives spare width to the list; the label stays near its minimum.
    row->addWidget(made.list, 1);
    row->addWidget(made.type);
    return made;
}
