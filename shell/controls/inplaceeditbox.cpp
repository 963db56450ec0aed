#include "shell/controls/inplaceeditbox.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/editresultevent.h"
#include "shell/controls/virtualkeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>

CInPlaceEditBox::CInPlaceEditBox(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row,
                                 int column)
    : QLineEdit(parent)
    , m_row(row)
    , m_column(column)
    , m_id(id)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetDialogItemId(this, id);
    setFrame(true);
    setAlignment(alignment | Qt::AlignVCenter);
    // The box's clipboard commands are its own (line breaks travel as carriage returns), so
    // the stock menu, which would bypass them, is not offered.
    setContextMenuPolicy(Qt::NoContextMenu);
    if (parent)
        setFont(parent->font());
    setGeometry(rect);
}

void CInPlaceEditBox::Start(const QString& shown, unsigned firstKey)
{
    setText(shown);
    show();
    setFocus(Qt::OtherFocusReason);
    switch (firstKey) {
    case 0:
    case 1:
    case VK_TAB:
    case VK_LINEFEED:
        selectAll();
        break;
    case VK_BACK:
        end(false);
        TypeCharacter(QChar(VK_BACK));
        break;
    case VK_RETURN:
        end(false);
        break;
    default:
        selectAll();
        if (firstKey < VK_SPACE || firstKey > VK_DOWN)
            TypeCharacter(QChar(static_cast<char16_t>(firstKey)));
        break;
    }
    // Someone who starts typing straight into a cell is filling in a table, so Left and Right
    // should move between cells; someone who clicked in wants to correct the text, so there
    // the arrows stay inside it.
    m_arrowsLeave = firstKey != 1;
}

// A character as if typed into the box: control characters edit, others pass the
// editor's filter first.
void CInPlaceEditBox::TypeCharacter(QChar character)
{
    const unsigned code = character.unicode();
    if (code == VK_BACK) {
        backspace();
        TextTyped();
        return;
    }
    if (code == VK_ESCAPE) {
        setText(InitialText());
        EndWithKey(VK_ESCAPE);
        return;
    }
    if (code < VK_SPACE)
        return;
    if (!AcceptsCharacter(character)) {
        QApplication::beep();
        return;
    }
    insert(QString(character));
    m_arrowsLeave = false;
    TextTyped();
}

void CInPlaceEditBox::EndWithKey(unsigned key)
{
    m_endKey = key;
    if (QWidget* grid = parentWidget())
        grid->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool CInPlaceEditBox::event(QEvent* event)
{
    // Tab ends the editing instead of moving along the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEditBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt with a letter would reach a menu; while a cell is edited it does nothing.
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !event->text().isEmpty())
        return;
    if (HandleOwnKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        m_arrowsLeave = false;
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_arrowsLeave)
            EndWithKey(event->key() == Qt::Key_Left ? VK_LEFT : VK_RIGHT);
        else
            QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_PageUp: EndWithKey(VK_PRIOR); return;
    case Qt::Key_PageDown: EndWithKey(VK_NEXT); return;
    case Qt::Key_Up: EndWithKey(VK_UP); return;
    case Qt::Key_Down: EndWithKey(VK_DOWN); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: EndWithKey(VK_TAB); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: EndWithKey((modifiers & Qt::ControlModifier) ? VK_LINEFEED : VK_RETURN); return;
    case Qt::Key_Escape: TypeCharacter(QChar(VK_ESCAPE)); return;
    case Qt::Key_Backspace: TypeCharacter(QChar(VK_BACK)); return;
    default: break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() >= VK_SPACE && !(modifiers & Qt::ControlModifier)) {
        TypeCharacter(text.at(0));
        return;
    }
    QLineEdit::keyPressEvent(event);
    TextTyped();
}

void CInPlaceEditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_reported)
        return;
    m_reported = true;
    Report();
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CInPlaceEditBox::Report()
{
    GridTypes::EditResultRecord record;
    record.hdr = NMHDR{this, m_id, GridTypes::GN_ENDEDIT};
    record.item.row = m_row;
    record.item.column = m_column;
    record.item.param = static_cast<int>(m_endKey);
    // Escape takes nothing back to the cell: what the box showed at the start need not be
    // the cell's text to the letter (a date shown in the locale's short form), and
    // cancelling must not change it.
    if (m_endKey != VK_ESCAPE) {
        record.item.mask = GridTypes::ItemMask::Text;
        record.item.text = ResultText();
        record.item.noText = false;
    }
    if (QWidget* grid = parentWidget()) {
        EditResultEvent event(record);
        QCoreApplication::sendEvent(grid, &event);
    }
}
