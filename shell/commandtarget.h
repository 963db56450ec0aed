#pragma once

class QAction;
class QMenu;

// What an update handler learns of, and sets for, one command: whether it can run now and
// whether its item carries a check mark. The item, when the update is for a menu item, is
// reachable so that a handler may also replace it (the recent-file entries do).
class CCmdUI {
public:
    explicit CCmdUI(unsigned int id, QAction* action = nullptr, QMenu* menu = nullptr);

    void Enable(bool enabled = true);
    void SetCheck(bool checked = true);

    unsigned int GetID() const { return m_nID; }
    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }
    bool IsCheckSet() const { return m_checkSet; }
    QAction* GetAction() const { return m_action; }
    QMenu* GetMenu() const { return m_menu; }

private:
    unsigned int m_nID;
    QAction* m_action;
    QMenu* m_menu;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_checkSet = false;
};

// A receiver of commands by command id: frames, panes and the application. OnCmdMsg runs the
// command when ui is null and lets the update handler fill ui otherwise; either way it
// answers whether this target has a handler for the command. A command with a handler but
// no update handler stays enabled.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual bool OnCmdMsg(unsigned int id, CCmdUI* ui);
};

// Runs the command through the target, but only when the target handles it and its update
// leaves it enabled, so that a key or a stale menu item cannot start a disabled command.
// True when the command ran.
bool DispatchCommand(CCmdTarget& target, unsigned int id);

// Brings the action in step with the command's state: a command no target handles is
// disabled; a check mark set by the update handler makes the action checkable.
void UpdateCommandAction(CCmdTarget& target, QAction* action, QMenu* menu);

// The command id a menu or toolbar action carries; 0 for none.
unsigned int CommandIdOf(const QAction* action);
