/*
 * Adds a character filter, line breaks, a growing width and clipboard commands to the shared edit
 * box. Text goes through StoreCellReturns on its way into the box and through RestoreCellReturns
 * on its way out, to the report or the clipboard. HandleOwnKey sees a key before the base class
 * acts on it, and text that is put in ends in TextTyped, which may widen the box.
 */
#include "shell/controls/inplaceedit.h"

#include "shell/controls/gridcellvalue.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The right edge of the area the box may grow into: the grid's cells, not its scroll bars.
int ClientRight(const QWidget* parent)
{
    // The viewport's geometry is in the scroll area's coordinates, the same ones the editor's own
    // geometry uses.
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent))
        return area->viewport()->geometry().right();
    return parent ? parent->rect().right() : 0;
}

} // namespace

CInPlaceEdit::CInPlaceEdit(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row, int column,
                           const QString& text, unsigned firstKey, int filter, bool multiLine)
    : CInPlaceEditBox(parent, rect, alignment, id, row, column)
    , m_initialText(StoreCellReturns(text))
    , m_filter(filter)
    , m_multiLine(multiLine)
    , m_cellRect(rect)
{
    // Comes after the members are set, since Start may type firstKey, which reads m_filter and
    // m_cellRect.
    Start(m_initialText, firstKey);
}

QString CInPlaceEdit::InitialText() const
{
    return m_initialText;
}

QString CInPlaceEdit::ResultText() const
{
    return RestoreCellReturns(text());
}

bool CInPlaceEdit::AcceptsCharacter(QChar character) const
{
    // Only the ASCII digits count; QChar::isDigit would also let in those of other scripts.
    const bool digit = character >= QLatin1Char('0') && character <= QLatin1Char('9');
    switch (m_filter) {
    case IntegerCharacters: return digit || character == QLatin1Char('-') || character == QLatin1Char('+');
    case RealCharacters:
        return digit || character == QLatin1Char('+') || character == QLatin1Char(',') || character == QLatin1Char('-')
            || character == QLatin1Char('.');
    default: return true;
    }
}

bool CInPlaceEdit::HandleOwnKey(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_multiLine && enter
        && ((event->modifiers() & Qt::ShiftModifier) || (event->modifiers() & Qt::KeypadModifier))) {
        insert(StoreCellReturns(QStringLiteral("\r")));
        TextTyped();
        return true;
    }
    // Caught before QLineEdit sees them, as its stock commands would copy the displayed marks
    // instead of line breaks.
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    return false;
}

// The box widens to the text and two spaces more, up to the grid's right edge; it keeps its
// height and never narrows.
void CInPlaceEdit::TextTyped()
{
    const int wanted = QFontMetrics(font()).horizontalAdvance(text() + QStringLiteral("  "));
    if (wanted <= width())
        return;
    // QRect's right edge is left + width - 1: with left 100 and 80 pixels wanted it becomes 179,
    // unless the grid ends sooner.
    const int right = std::min(m_cellRect.left() + wanted - 1, ClientRight(parentWidget()));
    if (right > geometry().right()) {
        m_cellRect.setRight(right);
        setGeometry(m_cellRect);
    }
}

bool CInPlaceEdit::PlaceSelectionOnClipboard()
{
    if (!hasSelectedText())
        return false;
    QString text = RestoreCellReturns(selectedText());
    text.replace(QLatin1Char('\r'), CrLf);
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

void CInPlaceEdit::Copy()
{
    PlaceSelectionOnClipboard();
}

void CInPlaceEdit::Cut()
{
    // Without a selection del() would remove the character after the caret, so it runs only when a
    // selection was copied.
    if (PlaceSelectionOnClipboard())
        del();
}

void CInPlaceEdit::Paste()
{
    const QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    QString text = clipboard->text();
    // The pairs go first: were single line feeds replaced before them, one CR LF would turn into
    // two returns.
    text.replace(CrLf, QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // No character filter: the cell reads what it is given when the editing ends.
    insert(StoreCellReturns(text));
    TextTyped();
}
