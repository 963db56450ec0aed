/*
 * Divides a window into rows or columns and keeps an ideal and a minimum size for each.
 * CreateStatic has to run before sizes are set, since it fills both size lists and adds the panes.
 * RecalcLayout turns the stored sizes into real ones; a resize runs it directly, while a dragged
 * bar first passes through OnBarMoved, which writes the dragged sizes back as ideals. Loading from
 * the profile changes only the stored sizes, which wait for the next layout.
 */
#include "shell/controls/mysplitterwnd.h"

#include "shell/controls/dialogitem.h"

#include "registry/profile.h"

#include <QList>
#include <QSplitterHandle>

#include <algorithm>

namespace {

// Loading and saving both take their entry names from here, so the two agree; kind Col, index 1
// and what Size give "Col1 Size".
QString EntryName(const char* kind, int index, const char* what)
{
    return QStringLiteral("%1%2 %3").arg(QLatin1String(kind)).arg(index).arg(QLatin1String(what));
}

} // namespace

CMySplitterWnd::CMySplitterWnd(QWidget* parent)
    : QSplitter(parent)
{
    connect(this, &QSplitter::splitterMoved, this, &CMySplitterWnd::OnBarMoved);
}

bool CMySplitterWnd::CreateStatic(QWidget* parent, int rows, int columns, int id)
{
    // Panes are made once only: a second call finds count() above zero and is refused before
    // anything changes. A 1 x 1 grid passes and is laid out as columns.
    if (rows < 1 || columns < 1 || (rows > 1 && columns > 1) || count() > 0)
        return false;
    setParent(parent);
    SetDlgCtrlID(id);
    setOrientation(rows > 1 ? Qt::Vertical : Qt::Horizontal);
    m_rows.assign(static_cast<std::size_t>(rows), CRowColInfo());
    m_columns.assign(static_cast<std::size_t>(columns), CRowColInfo());
    for (int i = 0; i < std::max(rows, columns); ++i)
        addWidget(new QWidget);
    // Qt hides a widget when its parent is set, so it has to be shown again.
    show();
    return true;
}

int CMySplitterWnd::PaneIndex(int row, int column) const
{
    return SplitsRows() ? row : column;
}

void CMySplitterWnd::SetPane(int row, int column, QWidget* pane)
{
    // replaceWidget hands back the old pane without a parent, so it has to be deleted here. For an
    // index out of range it returns null and nothing is deleted.
    delete replaceWidget(PaneIndex(row, column), pane);
    // Taking the window in hides it; a pane shows with its splitter.
    if (pane)
        pane->show();
}

QWidget* CMySplitterWnd::GetPane(int row, int column) const
{
    return widget(PaneIndex(row, column));
}

void CMySplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    m_rows.at(static_cast<std::size_t>(row)) = CRowColInfo{ideal, minimum};
}

void CMySplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    minimum = m_rows.at(static_cast<std::size_t>(row)).minimum;
    const QList<int> now = sizes();
    // Without a row split the single row is as high as the contents; otherwise the splitter's own
    // size list answers.
    current = !SplitsRows() ? contentsRect().height() : (row < now.size() ? now[row] : 0);
}

void CMySplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    m_columns.at(static_cast<std::size_t>(column)) = CRowColInfo{ideal, minimum};
}

void CMySplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    minimum = m_columns.at(static_cast<std::size_t>(column)).minimum;
    const QList<int> now = sizes();
    current = SplitsRows() ? contentsRect().width() : (column < now.size() ? now[column] : 0);
}

void CMySplitterWnd::RecalcLayout()
{
    const int panes = count();
    if (panes > 0) {
        const std::vector<CRowColInfo>& infos = SplitsRows() ? m_rows : m_columns;
        const bool vertical = orientation() == Qt::Vertical;
        int available = vertical ? contentsRect().height() : contentsRect().width();
        for (int i = 0; i < panes; ++i) {
            // Bars take room from the panes. Qt keeps the first pane's handle hidden, so it is not
            // counted.
            const QSplitterHandle* bar = handle(i);
            if (bar && !bar->isHidden())
                available -= vertical ? bar->sizeHint().height() : bar->sizeHint().width();
        }
        // The sizes given add up to the space there is, so the splitter takes them as they are.
        QList<int> layout;
        int used = 0;
        for (int i = 0; i + 1 < panes; ++i) {
            const CRowColInfo& info = infos[static_cast<std::size_t>(i)];
            // With 295 pixels for two panes, an ideal of 100 and a minimum of 30 give 100 and
            // leave 195 for the last; an ideal of 20 gives 0 and leaves all 295.
            const int size = std::clamp(info.ideal < info.minimum ? 0 : info.ideal, 0, std::max(0, available - used));
            layout.append(size);
            used += size;
        }
        layout.append(std::max(0, available - used));
        setSizes(layout);
    }
    if (parentWidget())
        emit notify(NMHDR{this, GetDlgCtrlID(), NM_SPLITTERLAYOUT});
}

void CMySplitterWnd::OnBarMoved()
{
    std::vector<CRowColInfo>& infos = SplitsRows() ? m_rows : m_columns;
    const QList<int> now = sizes();
    // The last pane is left out because its size is whatever the others leave. With a minimum of
    // 30, a bar dropped at 20 stores 0, which closes the pane.
    for (std::size_t i = 0; i + 1 < infos.size() && static_cast<int>(i) < now.size(); ++i) {
        const int size = now[static_cast<int>(i)];
        infos[i].ideal = size < infos[i].minimum ? 0 : size;
    }
    RecalcLayout();
}

void CMySplitterWnd::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    RecalcLayout();
}

bool CMySplitterWnd::LoadRowSizes(const QString& section)
{
    const auto load = [&section](const char* kind, int index, int& size, int& minimum) {
        size = GetProfileInt(section, EntryName(kind, index, "Size"), -1);
        minimum = GetProfileInt(section, EntryName(kind, index, "Minumum"), -1);
        return size != -1 && minimum != -1;
    };
    int size = 0;
    int minimum = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (!load("Row", row, size, minimum))
            return false;
        SetRowInfo(row, size, minimum);
    }
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (!load("Col", column, size, minimum))
            return false;
        SetColumnInfo(column, size, minimum);
    }
    return true;
}

// The size saved is the one on screen, so a closed pane is stored as 0 and comes back closed.
void CMySplitterWnd::SaveRowSizes(const QString& section) const
{
    int current = 0;
    int minimum = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        GetRowInfo(row, current, minimum);
        WriteProfileInt(section, EntryName("Row", row, "Size"), current);
        WriteProfileInt(section, EntryName("Row", row, "Minumum"), minimum);
    }
    for (int column = 0; column < GetColumnCount(); ++column) {
        GetColumnInfo(column, current, minimum);
        WriteProfileInt(section, EntryName("Col", column, "Size"), current);
        WriteProfileInt(section, EntryName("Col", column, "Minumum"), minimum);
    }
}

int CMySplitterWnd::GetDlgCtrlID() const
{
    return DialogItemId(this);
}

void CMySplitterWnd::SetDlgCtrlID(int id)
{
    SetDialogItemId(this, id);
}
