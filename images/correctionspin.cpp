/*
 * Stacks an up and a down arrow button whose clicks both end in Step, which passes the signed
 * count on to the linked field.
 */
#include "images/correctionspin.h"

#include "shell/controls/updownedit.h"

#include <QToolButton>
#include <QVBoxLayout>

CCorrectionSpin::CCorrectionSpin(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const int count : {1, -1}) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(count > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        // Keeps the arrows out of the tab order, so that keyboard focus goes to the field alone.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(14, 10);
        // The count is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(arrow, &QToolButton::clicked, this, [this, count] { Step(count); });
        layout->addWidget(arrow);
    }
}

void CCorrectionSpin::Step(int count)
{
    // Without a buddy, or with a disabled one, a press does nothing.
    if (m_buddy && m_buddy->isEnabled())
        m_buddy->StepBy(count);
}
