// Painting: the background, the fixed heading cells, the cells of every kind, the grid
// lines and the line that follows a divider drag. Only what is visible is drawn, so the
// cost of a paint follows the size of the window, not the number of rows.
#include "shell/controls/gridctrl.h"

#include "shell/controls/drawtext.h"
#include "shell/controls/gridcellvalue.h"

#include <QFontInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// A painter that is not active has no device and counts as the screen. The callers use the answer
// to leave out what suits the screen only: focus frames, highlights and the backgrounds of heading
// cells.
bool IsPrinting(const QPainter& painter)
{
    return painter.device() && painter.device()->devType() == QInternal::Printer;
}

// On a printer the grid draws in its own pixels scaled to the paper, so a cell's font keeps
// the pixel size it has on the screen rather than its point size at the printer's resolution.
QFont DeviceFont(const QPainter& painter, const QFont& font)
{
    // pixelSize() is -1 for a font set up in points. A positive value means that the size is
    // already in the painter's own units, so the font passes through unchanged.
    if (!IsPrinting(painter) || font.pixelSize() > 0)
        return font;
    QFont scaled = font;
    // QFontInfo made without a device resolves the font for the screen, which turns its point size
    // into pixels. Only the copy changes; the font stored in the cell stays in points.
    scaled.setPixelSize(QFontInfo(font).pixelSize());
    return scaled;
}

unsigned EllipsisFlag(int ellipsis)
{
    // An unlisted value yields 0, which adds nothing when the callers OR the result into the
    // cell's format.
    switch (ellipsis) {
    case GridTypes::Ellipsis::End: return DT_END_ELLIPSIS;
    case GridTypes::Ellipsis::Path: return DT_PATH_ELLIPSIS;
    case GridTypes::Ellipsis::Word: return DT_WORD_ELLIPSIS;
    default: return 0;
    }
}

void FillIfMeets(QPainter& painter, const QRect& area, const QRect& clip, const QColor& colour)
{
    // A strip can have no width or height, as the one right of the cells has when they reach the
    // client edge. The intersection is then empty and nothing is painted.
    const QRect part = area.intersected(clip);
    if (!part.isEmpty())
        painter.fillRect(part, colour);
}

// A one-pixel frame just inside rect.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height.
    // For a rect of 10 by 10 at (0, 0) it is given 9 by 9 and so touches pixels 0 to 9.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

// The part of a cell that DrawCell fills: the cell less the pixel of each grid line drawn
// along its right and bottom edges.
QRect CGridCtrl::DrawRectForCell(const QRect& cellRect) const
{
    // GridLines is 1 for horizontal lines, 2 for vertical ones and 3 for both; with another value
    // the cell keeps its full size. With 3, a cell of 80 by 20 leaves 79 by 19. EditorRect uses
    // this result too, so an editor covers the drawn part and leaves the grid lines showing.
    const bool horizontal = GridLines == 1 || GridLines == 3;
    const bool vertical = GridLines == 2 || GridLines == 3;
    return cellRect.adjusted(0, 0, vertical ? -1 : 0, horizontal ? -1 : 0);
}

void CGridCtrl::OnDraw(QPainter& painter, const QRect& clip)
{
    // The steps run from back to front, as each may paint over the one before: background, heading
    // lines, heading cells, ordinary cells, grid lines and last the drag line.
    EraseBackground(painter, clip);
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();

    // These lines take the last pixel of each fixed row and column: fixed rows of 20 and 25 pixels
    // get lines at y 19 and 44. drawFixed cuts that pixel off each cell, so the heading cells
    // painted next leave the lines standing.
    painter.setPen(palette().color(QPalette::Shadow));
    for (int row = 0; row < m_fixedRows; ++row) {
        const int y = m_rowHeights.Offset(row + 1) - 1;
        painter.drawLine(0, y, clientWidth, y);
    }
    for (int column = 0; column < m_fixedColumns; ++column) {
        const int x = m_columnWidths.Offset(column + 1) - 1;
        painter.drawLine(x, 0, x, clientHeight);
    }

    // GetCellRect fails for a cell scrolled off at the top or left, and the clip test drops cells
    // outside the area being repainted.
    const auto drawFixed = [&](int row, int column) {
        QRect rect;
        if (GetCellRect(row, column, &rect) && rect.intersects(clip))
            DrawFixedCell(painter, row, column, rect.adjusted(0, 0, -1, -1));
    };
    // Headings come in three parts: the corner, which does not scroll, then the fixed columns
    // beside the visible rows, then the fixed rows above the visible columns.
    for (int row = 0; row < m_fixedRows; ++row)
        for (int column = 0; column < m_fixedColumns; ++column)
            drawFixed(row, column);

    QRect visibleRect;
    // The range includes cells that are only partly in view. With no ordinary rows or columns its
    // maximum lies below its minimum, and the loops over it do not run.
    const CellRange visible = GetVisibleNonFixedCellRange(&visibleRect);
    for (int row = visible.minRow; row <= visible.maxRow; ++row)
        for (int column = 0; column < m_fixedColumns; ++column)
            drawFixed(row, column);
    for (int row = 0; row < m_fixedRows; ++row)
        for (int column = visible.minCol; column <= visible.maxCol; ++column)
            drawFixed(row, column);

    for (int row = visible.minRow; row <= visible.maxRow; ++row) {
        if (m_rowHeights.Size(row) == 0)
            continue;
        for (int column = visible.minCol; column <= visible.maxCol; ++column) {
            QRect rect;
            // A column one pixel wide is skipped as well as a hidden one, since its vertical grid
            // line would leave no room for the cell.
            if (m_columnWidths.Size(column) < 2 || !GetCellRect(row, column, &rect) || !rect.intersects(clip))
                continue;
            DrawCell(painter, row, column, DrawRectForCell(rect));
        }
    }

    painter.setPen(GridLineColour);
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    // The lines come after the cells and use the pixel that DrawRectForCell left free. x runs
    // along the right edges: with fixed columns of 40 and columns of 50 and 60, the lines lie at
    // 89 and 149. A column of width 0 gets none, as it would fall on the line of its neighbour.
    // The rows below work in the same way.
    if (GridLines == 2 || GridLines == 3) {
        int x = fixedWidth;
        for (int column = visible.minCol; column <= visible.maxCol; ++column) {
            const int width = m_columnWidths.Size(column);
            x += width;
            if (width > 0)
                painter.drawLine(x - 1, fixedHeight, x - 1, visibleRect.bottom());
        }
    }
    if (GridLines == 1 || GridLines == 3) {
        int y = fixedHeight;
        for (int row = visible.minRow; row <= visible.maxRow; ++row) {
            const int height = m_rowHeights.Size(row);
            y += height;
            if (height > 0)
                painter.drawLine(fixedWidth, y - 1, visibleRect.right(), y - 1);
        }
    }

    if (m_resizeLineShown) {
        // The line that follows a divider drag is drawn inverted over whatever lies below.
        painter.save();
        // Difference with white gives 255 minus each colour channel, so a value of 30 shows as 225
        // and the line stands out on light and dark cells alike. The save and restore around it
        // keep this mode from later drawing.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        if (m_mouseMode == MOUSE_SIZING_COL)
            painter.fillRect(QRect(m_lastMousePoint.x(), 0, 2, clientHeight), Qt::white);
        else
            painter.fillRect(QRect(0, m_lastMousePoint.y(), clientWidth, 2), Qt::white);
        painter.restore();
    }
}

void CGridCtrl::EraseBackground(QPainter& painter, const QRect& clip)
{
    QRect visible;
    GetVisibleNonFixedCellRange(&visible);
    // The visible rectangle starts at (0, 0) and includes the headings, so its width and height
    // are also the first x and y past the last visible cell.
    const int right = visible.width();
    const int bottom = visible.height();
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    const QColor cellColour = isEnabled() ? BackColour : DisabledBackColour;
    const QRect client = viewport()->rect();

    if (FillEmptyArea) {
        FillIfMeets(painter, client, clip, cellColour);
    } else {
        FillIfMeets(painter, QRect(fixedWidth, fixedHeight, right - fixedWidth, bottom - fixedHeight), clip, cellColour);
        // The right strip takes the full client height and the bottom strip stops at its left
        // edge, so the two don't overlap. In a client of 300 by 200 with cells up to 240 by 150,
        // they measure 60 by 200 and 240 by 50.
        FillIfMeets(painter, QRect(right, 0, client.width() - right, client.height()), clip, EmptyAreaColour);
        FillIfMeets(painter, QRect(0, bottom, right, client.height() - bottom), clip, EmptyAreaColour);
    }
    // The headings are filled last, because with FillEmptyArea the cell colour has just covered
    // the whole client area, headings included.
    FillIfMeets(painter, QRect(0, 0, fixedWidth, bottom), clip, FixedBackColour);
    FillIfMeets(painter, QRect(0, 0, right, fixedHeight), clip, FixedBackColour);
}

void CGridCtrl::DrawImage(QPainter& painter, const CGridCell& cell, QRect& rect, bool centre) const
{
    // An index outside the image list means no image, and rect stays as it was, so the text keeps
    // the full width.
    if (cell.image < 0 || cell.image >= m_images.size())
        return;
    const QPixmap& image = m_images.at(cell.image);
    const int x = centre ? rect.left() + (rect.width() - image.width()) / 2 : rect.left() + CellMargin / 2;
    const int y = rect.top() + (rect.height() - image.height()) / 2;
    painter.drawPixmap(x, y, image);
    // The caller's rectangle shrinks from the left, which makes the text drawn next start after
    // the image.
    rect.setLeft(rect.left() + image.width() + CellMargin);
}

// The check box or expander box of a cell with a value, then the rectangle moves past the
// box whether or not one was drawn.
void CGridCtrl::DrawBox(QPainter& painter, const CGridCell& cell, QRect& rect) const
{
    const QSize box = BoxSize();
    const int w = box.width();
    const int h = box.height();
    if (!IsEmptyValue(cell.value)) {
        const int top = rect.top() + (rect.height() - h) / 2;
        // The box alone is centred when the cell shows no text; otherwise it sits one margin in
        // from the left.
        const int left = cell.noText ? rect.left() + (rect.width() - w) / 2 - 1 : rect.left() + CellMargin;
        const bool enabled = isEnabled();
        const QColor ink = enabled ? QColor(Qt::black) : DisabledTextColour;
        // drawRect below covers w + 1 by h + 1 pixels with its outline, so the fill has that size
        // too.
        painter.fillRect(QRect(left, top, w + 1, h + 1), enabled ? QColor(Qt::white) : DisabledBackColour);
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(left, top, w, h));
        const bool on = ValueAsBool(cell.value);
        if (cell.kind == CellKind::CheckBox && on) {
            // The tick is drawn three times, each one pixel higher, to thicken it. With w and h of
            // 13, m is 4 and the first pass goes from (2, 9) through (5, 12) to (12, 5), counted
            // from the box corner. Both strokes run at 45 degrees.
            const int m = h / 3;
            for (int i = 0; i < 3; ++i) {
                const QPoint start(left + 2, top + h - m - i);
                const QPoint bend(left + 1 + m, top + h - 1 - i);
                const QPoint end(left + w - 1, top + h - w + m - i + 1);
                painter.drawLine(start, bend);
                painter.drawLine(bend, end);
            }
        } else if (cell.kind == CellKind::Expander) {
            // The horizontal stroke is there in both states. The vertical one is added while the
            // value is false, which makes a plus for a collapsed node and a minus for an expanded
            // one. For a 13-pixel box both strokes run from 2 to 12 and cross at 7.
            const int middle = top + h / 2 + 1;
            painter.drawLine(left + 2, middle, left + w - 1, middle);
            if (!on) {
                const int centre = left + w / 2 + 1;
                painter.drawLine(centre, top + 2, centre, top + h - 1);
            }
        }
    }
    // The step is the box with a margin on each side. Taking it for an empty value too keeps the
    // texts of a column aligned.
    rect.setLeft(rect.left() + w + 2 * CellMargin);
}

bool CGridCtrl::DrawCell(QPainter& painter, int row, int column, QRect rect)
{
    // False means that drawing is switched off or the cell does not exist. A hidden row or column
    // returns true, as there is nothing to draw.
    if (!m_redraw)
        return false;
    if (m_rowHeights.Size(row) == 0 || m_columnWidths.Size(column) == 0)
        return true;
    const CGridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    const QColor background = cell->bkColour.isValid() ? cell->bkColour : BackColour;
    QColor text = cell->fgColour.isValid() ? cell->fgColour : TextColour;
    // An open editor may hold the keyboard focus itself, so the grid counts as focused while one
    // is active.
    const bool focused = hasFocus() || IsEditorActive();
    const bool printing = IsPrinting(painter);

    painter.save();
    if (isEnabled()) {
        // The frame wins over the highlight: a focused cell that is also selected keeps its own
        // background inside a black frame. Once the grid loses the focus, the same cell is
        // highlighted like the rest of the selection. Neither is printed.
        const bool frame = focused && !FocusFrameHidden && (cell->state & CellState::Focused)
            && !(cell->state & CellState::NoFocusFrame) && !printing;
        const bool selected = (cell->state & CellState::Selected) || IsRowSelected(row);
        if (frame) {
            painter.fillRect(rect, background);
            DrawFrame(painter, rect, Qt::black);
        } else if (!HighlightHidden && selected && cell->kind != CellKind::Button
                   && !(cell->state & CellState::NoHighlight) && !printing) {
            painter.fillRect(rect, palette().color(QPalette::Highlight));
            text = palette().color(QPalette::HighlightedText);
        } else {
            painter.fillRect(rect, background);
        }
    } else {
        // A disabled grid ignores the cell's own colours, so the background and text chosen above
        // are both replaced.
        painter.fillRect(rect, DisabledBackColour);
        text = DisabledTextColour;
    }
    if ((cell->state & CellState::DropTarget) && !printing)
        DrawFrame(painter, rect, Qt::black);

    painter.setFont(DeviceFont(painter, cell->font));
    // DT_NOPREFIX keeps an ampersand in the cell's text as a plain character instead of an
    // underline mark.
    const unsigned flags = cell->format | EllipsisFlag(cell->ellipsis) | DT_EDITCONTROL | DT_NOPREFIX;
    if (cell->kind == CellKind::OwnerText) {
        const QRect textRect = rect.adjusted(CellMargin, 0, -CellMargin, 0);
        painter.setPen(text);
        DrawTextWithFlags(painter, textRect, cell->text, flags);
        // The signal goes out after the text is drawn and before the painter is restored, so a
        // directly connected slot can draw over the cell with its font and pen still set. The
        // record points to this painter and is of use only during the emit.
        TextDrawnRecord record;
        record.hdr = NMHDR{this, m_controlId, GN_TEXTDRAWN};
        record.row = row;
        record.column = column;
        record.painter = &painter;
        record.rect = textRect;
        emit textDrawn(record);
    } else {
        // Box and image each move the left edge of rect, so their order here is their order in the
        // cell, and the text gets what is left.
        if (cell->kind == CellKind::CheckBox || cell->kind == CellKind::Expander)
            DrawBox(painter, *cell, rect);
        if (cell->kind == CellKind::Button) {
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = rect;
            // Assigning the state drops what initFrom copied from the grid, such as focus and
            // mouse-over, which would otherwise show on each button. Enabled is put back only for
            // a writable cell in an enabled grid.
            button.state = QStyle::State_Raised;
            if (!(cell->state & CellState::ReadOnly) && isEnabled())
                button.state |= QStyle::State_Enabled;
            style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);
        }
        DrawImage(painter, *cell, rect, false);
        painter.setPen(text);
        DrawTextWithFlags(painter, rect.adjusted(CellMargin, 0, -CellMargin, 0), cell->text, flags);
    }
    painter.restore();
    return true;
}

bool CGridCtrl::DrawFixedCell(QPainter& painter, int row, int column, QRect rect)
{
    if (!m_redraw)
        return false;
    if (m_rowHeights.Size(row) == 0 || m_columnWidths.Size(column) == 0)
        return true;
    const CGridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    // On paper the heading keeps the paper's colour; the edges, image and text are still drawn.
    if (!IsPrinting(painter))
        painter.fillRect(rect, cell->bkColour.isValid() ? cell->bkColour : FixedBackColour);
    const QColor text = cell->fgColour.isValid() ? cell->fgColour
        : isEnabled()                            ? FixedTextColour
                                                 : DisabledFixedTextColour;

    painter.save();
    painter.setFont(DeviceFont(painter, cell->font));
    // A raised edge: light along the top and left, dark along the right and bottom.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(rect.topRight(), rect.topLeft());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The dark lines come second, so the top right and bottom left corners, shared with the light
    // lines, end up dark.
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomRight(), rect.bottomLeft());
    // One pixel less on each side keeps the image and text off the raised edge.
    rect.adjust(1, 1, -1, -1);

    DrawImage(painter, *cell, rect, cell->text.isEmpty());
    QString shown = cell->text;
    // The marker shows the direction and the place of the column among the sort keys, counted from
    // 1. A heading "Name" that is the second key, descending, is shown as "Name <2". Only the
    // local copy changes, not the cell's text.
    if (HeaderClickEnabled) {
        const auto key = std::find_if(m_sortKeys.begin(), m_sortKeys.end(),
                                      [column](const SortKey& k) { return k.column == column; });
        if (key != m_sortKeys.end())
            shown += QStringLiteral(" %1%2")
                         .arg(key->ascending ? QLatin1Char('>') : QLatin1Char('<'))
                         .arg(key - m_sortKeys.begin() + 1);
    }
    painter.setPen(text);
    DrawTextWithFlags(painter, rect.adjusted(CellMargin, 0, -CellMargin, 0), shown,
                      cell->format | EllipsisFlag(cell->ellipsis) | DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE);
    painter.restore();
    return true;
}

bool CGridCtrl::RedrawCell(int row, int column)
{
    QRect rect;
    // True means that a repaint has been queued, not that it has happened. False covers drawing
    // switched off, an invalid cell and one out of view.
    if (!m_redraw || !GetCellRect(row, column, &rect) || !rect.intersects(viewport()->rect()))
        return false;
    // Cells are painted in the paint event only; the backing store makes the repaint of
    // the cell's rectangle free of flicker.
    viewport()->update(rect);
    return true;
}

void CGridCtrl::RefreshCell(const CellId& cell)
{
    RedrawCell(cell.row, cell.col);
}

void CGridCtrl::InvalidateCell(int row, int column)
{
    RedrawCell(row, column);
}

void CGridCtrl::RedrawRow(int row)
{
    if (!m_redraw || row < 0 || row >= GetRowCount(true))
        return;
    // A row scrolled off above the top-left cell has no place on the screen, and Sum below needs
    // topRow not to exceed row. A row past the bottom needs no test, because update() clips to the
    // viewport.
    const int topRow = GetTopLeftNonFixedCell().row;
    if (row >= m_fixedRows && row < topRow)
        return;
    const int y = row < m_fixedRows ? m_rowHeights.Offset(row) : GetFixedRowHeight() + m_rowHeights.Sum(topRow, row);
    viewport()->update(QRect(0, y, ClientWidth(), m_rowHeights.Size(row)));
}
