#pragma once

#include "shell/commandtarget.h"

#include <QMainWindow>
#include <QPointer>

class CAlphaToolBar;
class QRect;
class QString;
class QToolBar;

// The base of the main window's mode panes: a frame (with room for the pane's own tool bars)
// that lives as a child of the main frame for the whole run and is shown while its mode is
// current. Each pane names the menu and accelerator table the main frame loads for it.
//
// A pane's views are widgets that are also command targets. The pane's active view is offered
// every command the pane is offered, before the pane's own handlers: it is the one the pane
// sets, or else the last of its views that took the keyboard focus, so that a menu opened
// over the pane still reaches the view the user worked in.
class CChildFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT

public:
    explicit CChildFrame(QWidget* parent = nullptr);
    ~CChildFrame() override;

    // The view must be a CCmdTarget; any other widget, or none, leaves the pane without one.
    void SetActiveView(QWidget* view);
    CCmdTarget* GetActiveView() const;

    // The active view first, then the pane's own handlers.
    bool OnCmdMsg(unsigned int id, CCmdUI* ui) final;

    // Makes the pane a child of the main frame's client area in the rectangle, under the
    // child id; it stays hidden until ShowFrame.
    bool CreatePane(QWidget* clientArea, const QRect& rect, int childId);
    int GetChildId() const { return m_childId; }

    // Each runs, with its OnShow or OnHide, only when the pane changes.
    void ShowFrame();
    void HideFrame();
    bool IsShown() const { return m_shown; }

    // The resource number of the pane's menu and accelerator table; 0 when it has none.
    virtual unsigned int GetMenuId() const;

protected:
    // After the pane was hidden or shown.
    virtual void OnHide();
    virtual void OnShow();
    // The pane's own commands, as CCmdTarget::OnCmdMsg; none by default.
    virtual bool OnFrameCmdMsg(unsigned int id, CCmdUI* ui);

    // The pane's tool bar from the tool bar resource (its pictures and button list), titled as
    // the program titles its bars and put at the top of the pane, fixed, each button with its
    // command's prompt; each button sends its command along CommandRoute once the click is
    // over. Null, logged, when the resource cannot be loaded.
    CAlphaToolBar* CreateCommandToolBar(int resource, const QString& name);
    // Each of the bar's buttons enabled as its command's update handler says.
    void UpdateToolBarButtons(QToolBar& bar);
    // Where the pane's commands go: the main frame routes every command, the pane's own among
    // them; a pane shown on its own routes its own.
    CCmdTarget& CommandRoute();

private:
    void OnFocusChanged(QWidget* now);

    bool m_shown = false;
    int m_childId = 0;
    QPointer<QWidget> m_activeView;
};
