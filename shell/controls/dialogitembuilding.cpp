/*
 * The label belongs to parent; buddy is only referred to.
 */
#include "shell/controls/dialogitembuilding.h"

#include <QLabel>

QLabel* BuddyLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}
