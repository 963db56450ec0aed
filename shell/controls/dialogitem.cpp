/*
 * Stores ids as a dynamic property, so that any widget can carry one without a table that must be
 * kept in step.
 */
#include "shell/controls/dialogitem.h"

#include <QLayout>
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
    // A widget without the property also reads as 0, so a search for 0 would match the first
    // unnumbered child.
    if (id == 0)
        return nullptr;
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (DialogItemId(child) == id)
            return child;
    }
    return nullptr;
}

// The id is not carried over; the caller gives it to the replacement.
void TakeDialogItemPlace(QWidget* item, QWidget* replacement)
{
    QWidget* parent = item->parentWidget();
    // A new parent would hide the replacement; it is shown below as the item is.
    if (replacement->parentWidget() != parent)
        replacement->setParent(parent);
    replacement->setGeometry(item->geometry());
    replacement->setSizePolicy(item->sizePolicy());
    replacement->setMinimumSize(item->minimumSize());
    replacement->setMaximumSize(item->maximumSize());
    replacement->setEnabled(item->isEnabled());
    // replaceWidget hands back the old layout item, which the caller must delete; the widget
    // itself survives.
    if (QLayout* layout = parent ? parent->layout() : nullptr)
        delete layout->replaceWidget(item, replacement);
    // isHidden is used because isVisible is false for every item while the dialog is not yet
    // shown.
    replacement->setVisible(!item->isHidden());
}

void RetireDialogItem(QWidget* item)
{
    // Cleared at once, so FindDialogItem cannot return the item before it is deleted.
    SetDialogItemId(item, 0);
    item->hide();
    item->deleteLater();
}
