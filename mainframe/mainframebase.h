#pragma once

#include "mainframe/menuresources.h"

#include "document/thedocumentuser.h"
#include "shell/commandtarget.h"
#include "shell/controls/framekeytarget.h"

#include <QMainWindow>
#include <QString>

class CTheDocument;
class QKeyEvent;
class QMenuBar;

// The sink part of the main frame: it follows the document and the application's event
// source, and, when the program is about to end, lets the user save an unsaved job file
// first (cancelling that keeps the program running). It also knows where the program's help
// files are.
class CMainFrame_base : public CTheDocumentUser {
public:
    explicit CMainFrame_base(CTheDocument* document);
    ~CMainFrame_base() override;

    bool OnEvent(EventSource* source, Event& event) override;

    virtual bool CreateFrame() = 0;

    CTheDocument* GetAppDocument() const { return GetDocument(); }

    // Takes out of the menu bar's File menu (its first popup) the commands the setting
    // "JobTypes" leaves without use, and the commands the program has no handler for; then,
    // when anything was taken out, tidies the menu.
    static void SetupFileMenu(QMenuBar* menuBar);

    // The program's folder with its trailing separator.
    const QString& GetProgramFolder() const { return m_programFolder; }
    // The quick-start help beside the program, and whether it was there at construction.
    const QString& GetQuickStartPath() const { return m_quickStartPath; }
    bool IsQuickStartPresent() const { return m_quickStartPresent; }

protected:
    // The current mode's accelerator table; null before the first mode.
    const AcceleratorTable* m_accelerators = nullptr;

private:
    QString m_programFolder;
    QString m_quickStartPath;
    bool m_quickStartPresent = false;
};

// The window part of the main frame: caption, menus, accelerators and the disabled state
// the busy indicator sets.
class CMainFrame_Base : public QMainWindow, public CMainFrame_base, public CCmdTarget, public CFrameKeyTarget {
    Q_OBJECT

public:
    explicit CMainFrame_Base(CTheDocument* document);
    ~CMainFrame_Base() override;

    // The application's name (string 101); the caption adds " - " and the job's name.
    QString GetBaseTitle() const;

    // While disabled the menu bar's items and the panes are greyed and the window cannot be
    // closed.
    void SetFrameDisabled(bool disabled);
    bool IsFrameDisabled() const { return m_frameDisabled; }

    // The current mode's accelerator table while the window is enabled; null while it is
    // disabled, so that no key starts a command during a long operation.
    const AcceleratorTable* GetDefaultAccelerator() const;
    // Runs the command of an accelerator key; true when the key was one.
    bool PreTranslateMessage(QKeyEvent* event) override;

    // Connects a menu item to its command, which then runs after the menu has closed.
    void ConnectCommandItem(QAction* item);

    // The user manual beside the program.
    const QString& GetManualPath() const { return m_manualPath; }

protected:
    // Greys or restores the panes' windows.
    virtual void EnablePaneWindows(bool enabled);
    // Brings the items of a popup that is about to open in step with their commands.
    void UpdatePopup(QMenu* popup);

private:
    QString m_manualPath;
    bool m_frameDisabled = false;
};

// Sets the window's caption to its base title, and " - " and the suffix when there is one.
void SetWindowTitleSuffix(CMainFrame_Base* window, const QString& suffix);
