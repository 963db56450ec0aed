#include "shell/controls/dialogitem.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char kIdProperty[] = "dialogItemId";

} // namespace

void SetDialogItemId(QWidget* item, int id)
{
    item->setProperty(kIdProperty, id);
}

int DialogItemId(const QWidget* item)
{
    return item->property(kIdProperty).toInt();
}

QWidget* FindDialogItem(const QWidget* parent, int id)
{
    if (id == 0)
        return nullptr;
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (DialogItemId(child) == id)
            return child;
    }
    return nullptr;
}
