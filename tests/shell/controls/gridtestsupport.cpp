/*
 * Gives the grid tests one shared QApplication and a harness that owns a grid, feeds it input and
 * records what it reports. Constructing the harness connects the grid's two signals to its logs,
 * and Build then sets sizes and counts, shows the grid and empties the notice log. Key input goes
 * to the grid itself and mouse input to its viewport, both synchronously, so a test can read the
 * logs as soon as a call returns. A harness made from a ready grid needs a call to Build before it
 * is used.
 */
#include "shell/controls/gridtestsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

QApplication& TestApplication()
{
    // QApplication keeps references to argc and argv, so they are static too and outlive it.
    static int argc = 1;
    static char name[] = "gridctrl_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

namespace {

// Widgets need the application before the first test makes one.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestApplication(); }
};

// The initialiser registers the environment before main runs; the variable exists only for that.
// GoogleTest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

GridHarness::GridHarness(int rows, int columns, int fixedRows, int fixedColumns, QSize size)
    : GridHarness(std::make_unique<CGridCtrl>())
{
    Build(rows, columns, fixedRows, fixedColumns, size);
}

// The lambdas hold this, so a harness has to stay where it was constructed.
GridHarness::GridHarness(std::unique_ptr<CGridCtrl> grid)
    : m_grid(std::move(grid))
{
    QObject::connect(m_grid.get(), &CGridCtrl::notify, [this](const CGridCtrl::NotifyRecord& record) { Log(record); });
    QObject::connect(m_grid.get(), &CGridCtrl::keyNotify,
                     [this](const CGridCtrl::KeyNotifyRecord& record) { m_keys.push_back(record.key); });
}

void GridHarness::Build(int rows, int columns, int fixedRows, int fixedColumns, QSize size)
{
    CGridCtrl& g = *m_grid;
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Set before the counts, so that the rows and columns created below get these sizes.
    g.DefaultRowHeight = RowHeight;
    g.DefaultColumnWidth = ColumnWidth;
    g.resize(size);
    g.SetColumnCount(columns);
    g.SetRowCount(rows);
    g.SetFixedRowCount(fixedRows);
    g.SetFixedColumnCount(fixedColumns);
    g.show();
    // A widget receives the keyboard focus only in the active window.
    QApplication::setActiveWindow(&g);
    g.setFocus();
    m_notices.clear();
}

void GridHarness::Log(const CGridCtrl::NotifyRecord& record)
{
    m_notices.push_back(Notice{record.hdr.code, record.row, record.column, record.extra1, record.extra2});
}

std::vector<int> GridHarness::codes() const
{
    std::vector<int> result;
    for (const Notice& notice : m_notices)
        result.push_back(notice.code);
    return result;
}

// Keeps the logged order and repeated codes.
std::vector<int> GridHarness::codesAmong(const std::vector<int>& wanted) const
{
    std::vector<int> result;
    for (const Notice& notice : m_notices)
        if (std::find(wanted.begin(), wanted.end(), notice.code) != wanted.end())
            result.push_back(notice.code);
    return result;
}

void GridHarness::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_grid.get(), key, modifiers);
}

namespace {

void SendMouse(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, point, target->mapToGlobal(point), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

void GridHarness::Press(QPoint point, Qt::KeyboardModifiers modifiers)
{
    SendMouse(m_grid->viewport(), QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, modifiers);
}

// A move has no button of its own; buttons says which are held, so the default is plain hovering.
void GridHarness::Move(QPoint point, Qt::MouseButtons buttons)
{
    SendMouse(m_grid->viewport(), QEvent::MouseMove, point, Qt::NoButton, buttons, Qt::NoModifier);
}

void GridHarness::Release(QPoint point, Qt::KeyboardModifiers modifiers)
{
    // The last button state is the one after the event, so it is already empty here.
    SendMouse(m_grid->viewport(), QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
}

void GridHarness::Click(QPoint point, Qt::KeyboardModifiers modifiers)
{
    Press(point, modifiers);
    Release(point, modifiers);
}

void GridHarness::DoubleClick(QPoint point)
{
    Click(point);
    // Qt delivers a double-click event in place of the second press, so the order is press,
    // release, double-click, release.
    SendMouse(m_grid->viewport(), QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Release(point);
}

QPoint GridHarness::CentreOf(int row, int column)
{
    QRect rect;
    m_grid->GetCellRect(row, column, &rect);
    return rect.center();
}

QImage GridHarness::Render()
{
    QImage image(m_grid->viewport()->size(), QImage::Format_RGB32);
    // A colour that stands out where the grid leaves a pixel unpainted.
    image.fill(Qt::magenta);
    m_grid->viewport()->render(&image);
    return image;
}
