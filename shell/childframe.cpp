#include "shell/childframe.h"

#include <QRect>

CChildFrame::CChildFrame(QWidget* parent)
    : QMainWindow(parent)
{
    // A main window would be a window of its own; the pane lives inside the main frame.
    setWindowFlags(Qt::Widget);
    hide();
}

CChildFrame::~CChildFrame() = default;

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
