#include "shell/childframe.h"

#include "resources/bitmapresource.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/commandprompt.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/shelllog.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QRect>
#include <QToolBar>

CChildFrame::CChildFrame(QWidget* parent)
    : QMainWindow(parent)
{
    // A main window would be a window of its own; the pane lives inside the main frame.
    setWindowFlags(Qt::Widget);
    hide();
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::SetActiveView(QWidget* view)
{
    m_activeView = dynamic_cast<CCmdTarget*>(view) ? view : nullptr;
}

CCmdTarget* CChildFrame::GetActiveView() const
{
    return dynamic_cast<CCmdTarget*>(m_activeView.data());
}

bool CChildFrame::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    if (CCmdTarget* view = GetActiveView(); view && view->OnCmdMsg(id, ui))
        return true;
    return OnFrameCmdMsg(id, ui);
}

bool CChildFrame::OnFrameCmdMsg(unsigned int, CCmdUI*)
{
    return false;
}

CAlphaToolBar* CChildFrame::CreateCommandToolBar(int resource, const QString& name)
{
    // Asking for a bitmap's path registers the compiled-in resources, the tool bar's among them.
    if (QPixmap(BitmapResourcePath(resource)).isNull()) {
        qCWarning(lcShell) << "The pictures of tool bar" << resource << "could not be loaded";
        return nullptr;
    }
    auto* bar = new CAlphaToolBar(this);
    bar->setObjectName(name);
    if (!bar->LoadToolBar(resource, 1)) {
        qCWarning(lcShell) << "Tool bar" << resource << "could not be loaded";
        delete bar;
        return nullptr;
    }
    bar->setWindowTitle(LoadStringResource(IDS_CONTROL_BAR));
    bar->setMovable(false);
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator())
            ApplyCommandPrompt(*action);
    }
    addToolBar(Qt::TopToolBarArea, bar);
    connect(bar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        DispatchCommand(CommandRoute(), CommandIdOf(action));
    }, Qt::QueuedConnection);
    return bar;
}

void CChildFrame::UpdateToolBarButtons(QToolBar& bar)
{
    CCmdTarget& route = CommandRoute();
    for (QAction* action : bar.actions()) {
        if (!action->isSeparator() && CommandIdOf(action) != 0)
            UpdateCommandAction(route, action, nullptr);
    }
}

CCmdTarget& CChildFrame::CommandRoute()
{
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* target = dynamic_cast<CCmdTarget*>(above))
            return *target;
    }
    return *this;
}

// The view that holds the focus, or holds the widget that does, becomes the active one;
// focus outside the pane's views leaves the active view as it was.
void CChildFrame::OnFocusChanged(QWidget* now)
{
    if (!now || !isAncestorOf(now))
        return;
    for (QWidget* widget = now; widget != this; widget = widget->parentWidget()) {
        if (dynamic_cast<CCmdTarget*>(widget)) {
            m_activeView = widget;
            return;
        }
    }
}

bool CChildFrame::CreatePane(QWidget* clientArea, const QRect& rect, int childId)
{
    if (!clientArea)
        return false;
    setParent(clientArea, Qt::Widget);
    setGeometry(rect);
    m_childId = childId;
    // A new child is made visible with its parent; a pane waits for its mode.
    setVisible(m_shown);
    return true;
}

void CChildFrame::ShowFrame()
{
    if (m_shown)
        return;
    m_shown = true;
    show();
    OnShow();
}

void CChildFrame::HideFrame()
{
    if (!m_shown)
        return;
    m_shown = false;
    hide();
    OnHide();
}

unsigned int CChildFrame::GetMenuId() const
{
    return 0;
}

void CChildFrame::OnHide()
{
}

void CChildFrame::OnShow()
{
}
