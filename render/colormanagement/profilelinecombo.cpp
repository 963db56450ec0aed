/*
 * Provides a combo box whose list can hold separator lines, and the delegate that paints them.
 * Separators are marked by an item role that InsertLine sets and that IsSeparator and the delegate
 * read. m_shown remembers the line before a change, because Qt reports just the new one; a user's
 * move reaches onMove with both, while InsertLine and ShowLine block the signal and only update
 * m_shown.
 */
#include "render/colormanagement/profilelinecombo.h"

#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"

#include <QApplication>
#include <QPainter>
#include <QStylePainter>

namespace {

constexpr int kSeparatorRole = Qt::UserRole + 1;

// Text stands a quarter of the dialog's base width in from the edge of the list, half of it in
// the box itself.
int Indent(const QWidget* widget, int quarters)
{
    // Multiplied before dividing, as 1 / 4 would give 0: a base width of 8 gives 2 for one quarter
    // and 4 for two.
    return DialogBaseUnitsOf(widget ? widget->font() : QFont()).width() * quarters / 4;
}

} // namespace

ProfileLineCombo::ProfileLineCombo(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new ProfileLineDelegate(this));
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int chosen) {
        const int previous = m_shown;
        // Stored before the callback, so that a ShowLine made from onMove is not overwritten
        // afterwards.
        m_shown = chosen;
        if (onMove)
            onMove(previous, chosen);
    });
}

void ProfileLineCombo::InsertLine(int index, const QString& text, bool separator)
{
    // Qt selects the first item put into an empty box and would report it as a move.
    const QSignalBlocker quiet(this);
    insertItem(index, text);
    setItemData(index, separator, kSeparatorRole);
    // Inserting before the shown line moves it down; the box keeps showing the same line.
    m_shown = currentIndex();
}

bool ProfileLineCombo::IsSeparator(int index) const
{
    return itemData(index, kSeparatorRole).toBool();
}

void ProfileLineCombo::ShowLine(int index)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    m_shown = currentIndex();
}

int ProfileLineCombo::LandingLine(int previous, int chosen) const
{
    // With a separator at 2, moving from 1 to 2 lands on 3 and from 3 to 2 on 1, so the search
    // goes on in the direction of the move. Running off either end gives -1.
    const int step = chosen > previous ? 1 : -1;
    for (int line = chosen; line >= 0 && line < count(); line += step) {
        if (!IsSeparator(line))
            return line;
    }
    return -1;
}

void ProfileLineCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws just the box and its arrow here; the text follows separately, with its own
    // indent.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    text.setLeft(text.left() + Indent(this, 2));
    painter.setPen(palette().color(QPalette::ButtonText));
    DrawTextWithFlags(painter, text, currentText(), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void ProfileLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& colours = option.palette;
    painter->save();
    painter->fillRect(option.rect, colours.color(selected ? QPalette::Highlight : QPalette::Base));
    if (index.data(kSeparatorRole).toBool()) {
        const int middle = option.rect.center().y();
        painter->setPen(colours.color(QPalette::Dark));
        painter->drawLine(option.rect.left(), middle, option.rect.right(), middle);
    } else {
        QRect text = option.rect;
        text.setLeft(text.left() + Indent(option.widget, 1));
        painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        DrawTextWithFlags(*painter, text, index.data(Qt::DisplayRole).toString(), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies only the common part, such as rectangle, state and palette, and keeps the
            // focus option's own type.
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = colours.color(selected ? QPalette::Highlight : QPalette::Base);
            const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
        }
    }
    painter->restore();
}
