/*
 * Runs the size pop-up as a small modal loop on top of ordinary Qt events. TrackPopup calls Open,
 * which picks the anchor corner and places the window, then grabs the mouse and waits in a local
 * event loop until hideEvent ends it. Mouse moves pass through AxisDelta and arrow keys through a
 * signed step; both end in Resize, which updates the chosen and shown counts and has PlaceWindow
 * fit the window around the fixed anchor point. The chosen counts are the result and stay readable
 * after closing.
 */
#include "shell/controls/cellsizectl.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Sizes are given in twips (1/1440 inch) so the squares look the same at any resolution.
constexpr int kCellTwips = 450;
constexpr int kGapTwips = 16;
constexpr int kTwipsPerInch = 1440;
// The chosen squares: dark blue, whatever the colour scheme.
const QColor kChosenColour(0x00, 0x00, 0x80);

int TwipsToPixels(int twips, qreal dotsPerInch)
{
    // At 96 dots per inch a square of 450 twips gives 30 pixels and a gap of 16 twips rounds to 1,
    // so the squares repeat every 31 pixels.
    return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

QScreen* ScreenAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

CCellSizeCtl::CCellSizeCtl()
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    m_cell = QSize(TwipsToPixels(kCellTwips, dpiX), TwipsToPixels(kCellTwips, dpiY));
    m_gap = QSize(TwipsToPixels(kGapTwips, dpiX), TwipsToPixels(kGapTwips, dpiY));
}

CCellSizeCtl::~CCellSizeCtl() = default;

void CCellSizeCtl::SetSize(int columns, int rows)
{
    m_columns = std::max(columns, 1);
    m_rows = std::max(rows, 1);
}

bool CCellSizeCtl::TrackPopup(const QPoint& point, QWidget* parent)
{
    if (!Open(point, parent))
        return false;
    grabMouse();
    QEventLoop loop;
    // hideEvent quits the loop through this pointer, so however the pop-up gets hidden, TrackPopup
    // returns.
    m_loop = &loop;
    // Quitting the application ends every loop of the thread, this one included.
    if (isVisible())
        loop.exec();
    // Cleared before close(), so that the hide it causes finds no loop to quit.
    m_loop = nullptr;
    if (isVisible())
        close();
    releaseMouse();
    return true;
}

bool CCellSizeCtl::Open(const QPoint& point, QWidget* parent)
{
    setParent(parent, Qt::Popup);
    m_startColumns = m_shownColumns = m_columns;
    m_startRows = m_shownRows = m_rows;
    m_enteredX = m_enteredY = false;
    m_done = false;

    // The frame's size is known only once the window exists.
    winId();
    m_frame = frameGeometry().size() - geometry().size();
    const QSize size = WindowSize();
    const QScreen* screen = ScreenAt(point);
    if (!screen)
        return false;
    const QRect work = screen->availableGeometry();
    const bool left = point.x() - work.left() < work.width() / 2;
    const bool top = point.y() - work.top() < work.height() / 2;
    // In a 1920 x 1040 work area at the origin, the point (300, 200) gives TopLeft and (1500, 200)
    // gives TopRight.
    m_anchor = left ? (top ? TopLeft : BottomLeft) : (top ? TopRight : BottomRight);

    // The point lies at the corner opposite the anchor, so the pop-up opens away from the
    // middle of the work area and grows back over the point.
    int x = AnchorLeft() ? point.x() + m_frame.width() / 2 - size.width() : point.x() - m_frame.width() / 2;
    int y = AnchorTop() ? point.y() + m_frame.height() / 2 - size.height() : point.y() - m_frame.height() / 2;
    // The anchor corner stays inside the work area.
    if (AnchorLeft())
        x = std::max(x, work.left());
    else if (x + size.width() - 1 > work.right())
        x = work.right() + 1 - size.width();
    if (AnchorTop())
        y = std::max(y, work.top());
    else if (y + size.height() - 1 > work.bottom())
        y = work.bottom() + 1 - size.height();
    // For a right or bottom anchor the coordinate kept is one past the window's last pixel, so
    // PlaceWindow gets the left or top back by subtracting the size.
    m_anchorPoint = QPoint(AnchorLeft() ? x : x + size.width(), AnchorTop() ? y : y + size.height());
    setGeometry(QRect(QPoint(x, y), size - m_frame));
    // mouseMoveEvent ignores a move to this same position, so a move event without real motion
    // leaves the size alone.
    m_lastMouse = QCursor::pos();
    show();
    activateWindow();
    setFocus();
    return true;
}

QSize CCellSizeCtl::WindowSize() const
{
    // One leading gap, then a square and a gap for each column or row: two columns at 96 dots per
    // inch take 1 + 31 * 2 = 63 pixels, plus the frame.
    return QSize(m_gap.width() + (m_cell.width() + m_gap.width()) * m_shownColumns,
                 m_gap.height() + (m_cell.height() + m_gap.height()) * m_shownRows) +
           m_frame;
}

void CCellSizeCtl::PlaceWindow()
{
    const QSize size = WindowSize();
    const int x = AnchorLeft() ? m_anchorPoint.x() : m_anchorPoint.x() - size.width();
    const int y = AnchorTop() ? m_anchorPoint.y() : m_anchorPoint.y() - size.height();
    setGeometry(QRect(QPoint(x, y), size - m_frame));
}

void CCellSizeCtl::Resize(int columns, int rows)
{
    if (columns == 0 && rows == 0)
        return;
    m_columns = std::max(m_columns + columns, 1);
    m_rows = std::max(m_rows + rows, 1);
    // The shown grid never drops below the starting size: opened with 3 columns, a choice of 1
    // still shows 3, and a choice of 4 shows 4.
    m_shownColumns = std::max(m_columns, m_startColumns);
    m_shownRows = std::max(m_rows, m_startRows);
    update();
    PlaceWindow();
    m_done = true;
}

bool CCellSizeCtl::IsChosen(int column, int row) const
{
    // Column and row run from the top left, as paintEvent passes them. With a right anchor, 4
    // columns shown and 2 chosen, columns 2 and 3 are the chosen ones.
    const bool inColumns = AnchorLeft() ? column < m_columns : column >= m_shownColumns - m_columns;
    const bool inRows = AnchorTop() ? row < m_rows : row >= m_shownRows - m_rows;
    return inColumns && inRows;
}

// Returns a step, not a size. With a pitch of 31 and an extent of 63 anchored at the start,
// position 63 is 0 beyond and gives 1, and position 94 is 31 beyond and gives 2. Position 31 is 31
// inside and gives -1, but only once entered is set. When the anchor is at the end, growth lies at
// negative positions, and -1 gives 1.
int CCellSizeCtl::AxisDelta(int position, int extent, int pitch, bool anchorAtStart, bool& entered) const
{
    // Distance beyond the growing edge (0 on the first pixel outside), or inside it (0 on the
    // edge's own pixel).
    const int beyond = anchorAtStart ? position - extent : -1 - position;
    if (beyond >= 0)
        return beyond / pitch + 1;
    const int inside = -1 - beyond;
    int delta = 0;
    if (entered)
        delta = -(inside / pitch);
    // Latches on the first position within one pitch of the growing edge; only Open resets it.
    if (inside < pitch)
        entered = true;
    return delta;
}

void CCellSizeCtl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->globalPos() == m_lastMouse)
        return;
    m_lastMouse = event->globalPos();
    // The grab also delivers positions outside the window, negative or past the extent, and these
    // are what AxisDelta turns into growth.
    const QPoint pos = event->pos();
    const int columns = AxisDelta(pos.x(), width(), m_cell.width() + m_gap.width(), AnchorLeft(), m_enteredX);
    const int rows = AxisDelta(pos.y(), height(), m_cell.height() + m_gap.height(), AnchorTop(), m_enteredY);
    Resize(columns, rows);
}

void CCellSizeCtl::mousePressEvent(QMouseEvent* event)
{
    // Taken here, also outside the pop-up: the release that follows closes it.
    if (event->button() == Qt::LeftButton)
        m_done = true;
    event->accept();
}

void CCellSizeCtl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release before any press or size change leaves the pop-up open, so letting go of the
    // button that opened it does not close it at once.
    if (event->button() == Qt::LeftButton && m_done)
        close();
}

void CCellSizeCtl::keyPressEvent(QKeyEvent* event)
{
    // The keys follow the direction of growth: with a right anchor the grid grows leftwards, so
    // Left adds a column and Right removes one.
    const int columnStep = AnchorLeft() ? 1 : -1;
    const int rowStep = AnchorTop() ? 1 : -1;
    switch (event->key()) {
    case Qt::Key_Right: Resize(columnStep, 0); break;
    case Qt::Key_Left: Resize(-columnStep, 0); break;
    case Qt::Key_Down: Resize(0, rowStep); break;
    case Qt::Key_Up: Resize(0, -rowStep); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: close(); break;
    case Qt::Key_Escape:
        // Restored before closing, since the caller reads the chosen counts afterwards.
        m_columns = m_startColumns;
        m_rows = m_startRows;
        close();
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CCellSizeCtl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame != m_frame && isVisible()) {
        // Stored before PlaceWindow, so that the resize it may cause finds the frame unchanged and
        // does not place the window again.
        m_frame = frame;
        PlaceWindow();
    }
}

void CCellSizeCtl::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_loop)
        m_loop->quit();
}

void CCellSizeCtl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), palette().color(QPalette::Button));
    // The free squares take the light edge colour of buttons, which stands apart from the blue.
    const QColor free = palette().color(QPalette::Light);
    for (int row = 0; row < m_shownRows; ++row) {
        for (int column = 0; column < m_shownColumns; ++column) {
            const QRect square(m_gap.width() + column * (m_cell.width() + m_gap.width()),
                               m_gap.height() + row * (m_cell.height() + m_gap.height()), m_cell.width(),
                               m_cell.height());
            dc.fillRect(square, IsChosen(column, row) ? kChosenColour : free);
        }
    }
}
