// Printing: the table is shrunk to fit the paper's width, and the fixed heading rows come
// again on every page, since a reader of page five cannot see the first page's headings.
// A header names the program and the window, a footer gives the page number, date and time.
// The owner drives it: OnBeginPrinting once, OnPrint per page, OnEndPrinting to finish.
//
// The page is laid out in logical units that are the grid's own pixels: the page is as wide
// as all columns and a margin of four character widths on either side, and as high as the
// paper's proportions make it; the painter's window maps that onto the paper.
#include "shell/controls/gridctrl.h"

#include "shell/controls/drawtext.h"
#include "shell/controls/printinfo.h"

#include "foundation/graphics/muldiv.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <array>
#include <ctime>

namespace {

// Every letter, once in each case, so that the average width is a fair one.
const char* const MeasuredLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int MeasuredLetterCount = 52;
constexpr unsigned TitleFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

QString LocalDateTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::array<char, 128> buffer{};
    if (!localtime_r(&now, &local) || std::strftime(buffer.data(), buffer.size(), "%c", &local) == 0)
        return QString();
    return QString::fromLocal8Bit(buffer.data());
}

QPen LinePen()
{
    // One device pixel whatever the page's scale, as a printer's thin lines are.
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidth(0);
    return pen;
}

} // namespace

// The first row of every page. A row that does not fit below the rows already on a page
// starts the next page; a row taller than a whole page still gets a page of its own, where
// it is printed cut off at the page's foot.
std::vector<int> CGridCtrl::PrintPageStarts() const
{
    std::vector<int> starts{m_fixedRows};
    int sum = 0;
    for (int row = m_fixedRows; row < GetRowCount(true); ++row) {
        const int height = m_rowHeights.Size(row);
        if (sum > 0 && sum + height > m_printBodyHeight) {
            starts.push_back(row);
            sum = height;
        } else {
            sum += height;
        }
    }
    return starts;
}

void CGridCtrl::OnBeginPrinting(QPainter* dc, CPrintInfo* info)
{
    if (!dc || !info || !dc->device() || GetRowCount(true) <= m_fixedRows)
        return;
    m_printFont = std::make_unique<QFont>(QStringLiteral("Times New Roman"));
    m_printFont->setStyleHint(QFont::Serif);
    m_printFont->setPixelSize(9);
    m_printFont->setWeight(QFont::Normal);
    const QSize extent = QFontMetrics(*m_printFont, dc->device())
                             .size(Qt::TextSingleLine, QString::fromLatin1(MeasuredLetters));
    m_printCharSize = QSize(extent.width() / MeasuredLetterCount, extent.height());
    m_printPageSize = QSize(dc->device()->width(), dc->device()->height());
    const int pageWidth = GetVirtualWidth() + 8 * m_printCharSize.width();
    // A device without width has no proportions to copy: the page then has no height.
    const int pageHeight = m_printPageSize.width() == 0 ? 0 : MulDiv(pageWidth, m_printPageSize.height(), m_printPageSize.width());
    m_printLogicalPageSize = QSize(pageWidth, pageHeight);
    m_printBodyHeight = m_printLogicalPageSize.height() - (6 * m_printCharSize.height() + GetFixedRowHeight());
    info->SetMaxPage(static_cast<int>(PrintPageStarts().size()));
    info->m_nCurPage = 1;
}

void CGridCtrl::OnEndPrinting(QPainter*, CPrintInfo*)
{
    m_printFont.reset();
}

void CGridCtrl::OnPrint(QPainter* dc, CPrintInfo* info)
{
    if (!dc || !info || !m_printFont)
        return;
    const int charWidth = m_printCharSize.width();
    const int charHeight = m_printCharSize.height();
    const int pageWidth = m_printLogicalPageSize.width();
    const int pageHeight = m_printLogicalPageSize.height();
    dc->save();
    dc->setFont(*m_printFont);
    dc->setViewport(0, 0, m_printPageSize.width(), m_printPageSize.height());
    dc->setWindow(-4 * charWidth, 0, pageWidth, pageHeight);

    info->m_rectDraw = QRect(0, 0, pageWidth - 8 * charWidth, 2 * charHeight);
    PrintHeader(dc, info);
    dc->translate(0, 3 * charHeight);
    info->m_rectDraw.setBottom(GetFixedRowHeight() - 1);
    PrintColumnHeadings(dc, info);
    dc->translate(0, GetFixedRowHeight());

    const std::vector<int> starts = PrintPageStarts();
    const int page = info->m_nCurPage;
    if (page < 1 || page > static_cast<int>(starts.size())) {
        dc->restore();
        return;
    }
    PrintRows(dc, starts[static_cast<std::size_t>(page - 1)]);

    // The footer fills the last two character heights of the page.
    dc->resetTransform();
    dc->setViewport(0, 0, m_printPageSize.width(), m_printPageSize.height());
    dc->setWindow(-4 * charWidth, 2 * charHeight - pageHeight, pageWidth, pageHeight);
    info->m_rectDraw = QRect(0, 0, pageWidth - 8 * charWidth, 2 * charHeight);
    PrintFooter(dc, info);
    dc->restore();
}

// The rows of one page from its first row on, every column, fixed ones included.
void CGridCtrl::PrintRows(QPainter* dc, int firstRow)
{
    const bool horizontal = GridLines == 1 || GridLines == 3;
    const bool vertical = GridLines == 2 || GridLines == 3;
    dc->save();
    dc->setClipRect(QRect(-4 * m_printCharSize.width(), 0, m_printLogicalPageSize.width(), m_printBodyHeight));
    int top = 0;
    for (int row = firstRow; row < GetRowCount(true); ++row) {
        const int height = m_rowHeights.Size(row);
        if (row != firstRow && top + height > m_printBodyHeight)
            break;
        if (height > 0)
            PrintRowCells(dc, row, top, row == m_fixedRows, row != firstRow, horizontal, vertical, false);
        top += height;
    }
    dc->restore();
}

// One printed row of cells with its grid lines: along each cell's bottom and right edges,
// above the row when it is the first of its block, and left of the first column. lineAbove
// joins the vertical lines to the row above.
void CGridCtrl::PrintRowCells(QPainter* dc, int row, int top, bool firstOfBlock, bool lineAbove, bool horizontal,
                              bool vertical, bool fixed)
{
    const int height = m_rowHeights.Size(row);
    const int bottom = top + height - 1;
    int left = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int width = m_columnWidths.Size(column);
        const QRect rect = DrawRectForCell(QRect(left, top, width, height));
        if (fixed)
            DrawFixedCell(*dc, row, column, rect);
        else
            DrawCell(*dc, row, column, rect);
        dc->setPen(LinePen());
        const int right = left + width - 1;
        if (horizontal && width > 0) {
            dc->drawLine(column > 0 ? left - 1 : left, bottom, right, bottom);
            if (firstOfBlock)
                dc->drawLine(column > 0 ? left - 1 : left, top - 1, right, top - 1);
        }
        if (vertical && width > 0) {
            dc->drawLine(right, lineAbove ? top - 1 : top, right, bottom);
            if (column == 0)
                dc->drawLine(-1, lineAbove ? top - 1 : top, -1, bottom);
        }
        left += width;
    }
}

void CGridCtrl::PrintHeader(QPainter* dc, CPrintInfo* info)
{
    QFont bold = dc->font();
    bold.setBold(true);
    dc->save();
    dc->setFont(bold);
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->setPen(Qt::black);
    const QRect& rect = info->m_rectDraw;
    DrawTextWithFlags(*dc, rect, LoadStringResource(AFX_IDS_APP_TITLE), TitleFormat | DT_RIGHT);
    for (const QWidget* window = parentWidget(); window; window = window->parentWidget()) {
        if (!window->windowTitle().isEmpty()) {
            DrawTextWithFlags(*dc, rect, window->windowTitle(), TitleFormat | DT_CENTER);
            break;
        }
    }
    dc->setPen(LinePen());
    dc->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    dc->restore();
}

void CGridCtrl::PrintColumnHeadings(QPainter* dc, CPrintInfo*)
{
    const bool horizontal = GridLines == 1 || GridLines == 3;
    const bool vertical = GridLines == 2 || GridLines == 3;
    int top = 0;
    for (int row = 0; row < m_fixedRows; ++row) {
        PrintRowCells(dc, row, top, row == 0, row > 0, horizontal, vertical, true);
        top += m_rowHeights.Size(row);
    }
}

void CGridCtrl::PrintFooter(QPainter* dc, CPrintInfo* info)
{
    QRect rect = info->m_rectDraw;
    dc->save();
    dc->setPen(LinePen());
    dc->drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    QFont bold = dc->font();
    bold.setBold(true);
    dc->setFont(bold);
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->setPen(Qt::black);
    rect.translate(0, m_printCharSize.height() / 2);
    const QString pageText = QStringLiteral("Page %1 of %2").arg(info->m_nCurPage).arg(info->GetMaxPage());
    DrawTextWithFlags(*dc, rect, pageText, TitleFormat | DT_NOCLIP | DT_LEFT);
    DrawTextWithFlags(*dc, rect, LocalDateTimeText(), TitleFormat | DT_NOCLIP | DT_RIGHT);
    dc->restore();
}
