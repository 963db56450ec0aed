#pragma once

#include <QString>

class CMenuList;
class QGroupBox;
class QLabel;
class QWidget;

// The frame in which a dialog asks for one detail field: the list of the fields and, beside
// it, the type of the chosen one.
struct FieldChoiceGroup {
    QGroupBox* group;
    CMenuList* list;
    QLabel* type;
};

// The frame under the parent, its list and label named by the dialog's control ids.
FieldChoiceGroup MakeFieldChoiceGroup(const QString& title, int listId, int typeId, QWidget* parent);
