#pragma once

#include "shell/commandtarget.h"

#include <QMainWindow>

class QRect;

// The base of the main window's mode panes: a frame (with room for the pane's own tool bars)
// that lives as a child of the main frame for the whole run and is shown while its mode is
// current. Each pane names the menu and accelerator table the main frame loads for it.
class CChildFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT

public:
    explicit CChildFrame(QWidget* parent = nullptr);
    ~CChildFrame() override;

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

private:
    bool m_shown = false;
    int m_childId = 0;
};
