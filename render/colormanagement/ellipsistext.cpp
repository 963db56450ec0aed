/*
 * Draws one line of text with the given flags, to which single-line drawing without prefix
 * handling is always added.
 */
#include "render/colormanagement/ellipsistext.h"

#include "shell/controls/drawtext.h"

#include <QPainter>

EllipsisText::EllipsisText(unsigned flags, QWidget* parent)
    : QWidget(parent)
    , m_flags(flags | DT_SINGLELINE | DT_NOPREFIX)
{
    // The width is left to the layout, so a long path cannot widen the page.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void EllipsisText::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QSize EllipsisText::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
}

void EllipsisText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    DrawTextWithFlags(painter, rect(), m_text, m_flags);
}
