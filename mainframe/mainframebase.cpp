/*
 * Supplies what the main window needs whatever its panes are: the veto on ending the program, the
 * paths of the help files, the trimmed File menu, and the way from a key or menu item to a
 * command. Keys are looked up in m_accelerators, which a derived window sets with each mode, and
 * menu items are bound by id. Both end in DispatchCommand with this window as the target. A
 * popup's items are brought up to date through the same target.
 */
#include "mainframe/mainframebase.h"

#include "mainframe/commandids.h"
#include "mainframe/menubuilding.h"
#include "mainframe/tavikapp.h"

#include "document/documentsettings.h"
#include "document/jobcaption.h"
#include "document/settings/appevents.h"
#include "document/thedocument.h"
#include "shell/controls/editkeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <vector>

namespace {

// The commands of the File menu that each "JobTypes" value leaves without use: 0 both kinds,
// mainly SQL; 1 both kinds, mainly job files; 2 only SQL; 3 only job files.
const std::vector<unsigned int>& UnusedFileCommands(std::int32_t jobTypes)
{
    static const std::vector<unsigned int> kOnlySql = {ID_FILE_NEW_QZH,  ID_FILE_OPEN_QZH,  ID_FILE_IMPORT_QZH,
                                                       ID_FILE_NEW_SQL,  ID_FILE_OPEN_SQL,  ID_FILE_MERGE_QZH,
                                                       ID_FILE_MERGE_SQL};
    static const std::vector<unsigned int> kTable[] = {
        {ID_FILE_NEW_SQL, ID_FILE_OPEN_SQL, ID_FILE_MERGE},
        {ID_FILE_NEW_QZH, ID_FILE_OPEN_QZH, ID_FILE_IMPORT_QZH, ID_FILE_MERGE},
        kOnlySql,
        [] {
            // Starts from a copy of kOnlySql, which must therefore stay declared above the table.
            std::vector<unsigned int> ids = kOnlySql;
            ids.insert(ids.end(), {ID_LOOKUP_SUBJECT, ID_LOOKUP_IMAGE});
            return ids;
        }(),
    };
    static const std::vector<unsigned int> kNone;
    // A setting outside 0 to 3 gives the empty list, so the table is not read out of bounds and no
    // command is removed on its account.
    return jobTypes >= 0 && jobTypes < 4 ? kTable[jobTypes] : kNone;
}

// The program file's folder (with its trailing separator) and its name without the
// extension, when it has one.
struct ProgramFile {
    QString folder;
    QString name;
};

ProgramFile GetProgramFile()
{
    const QString program = QCoreApplication::applicationFilePath();
    const int separator = std::max(program.lastIndexOf(u'/'), program.lastIndexOf(u'\\'));
    int end = program.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder, not to an extension. For
    // "/opt/app.d/tavik" the separator is at 10 and the dot at 8, so end becomes 16 and the name
    // is the 5 characters of "tavik".
    if (end <= separator)
        end = program.size();
    return {program.left(separator + 1), program.mid(separator + 1, end - separator - 1)};
}

// Commands that no part of the program handles.
constexpr unsigned int kUnhandledFileCommands[] = {ID_FILE_EXPORT, ID_FILE_SEND_TO_LAB, ID_FILE_UPLOAD};

} // namespace

CMainFrame_base::CMainFrame_base(CTheDocument* document)
    : CTheDocumentUser(document)
{
    const ProgramFile program = GetProgramFile();
    m_programFolder = program.folder;
    m_quickStartPath = program.folder + program.name + QStringLiteral("QuickStart.hlp");
    m_quickStartPresent = QFileInfo::exists(m_quickStartPath);
    if (CTavikApp* app = GetTavikApp())
        app->Connect(this);
}

CMainFrame_base::~CMainFrame_base() = default;

bool CMainFrame_base::OnEvent(EventSource*, Event& event)
{
    // SaveModified returns false when the user cancels. The refusal travels back in Veto; the
    // return value is false either way.
    if (auto* exiting = dynamic_cast<ExitingEvent*>(&event)) {
        if (CTheDocument* document = GetAppDocument(); document && !document->SaveModified())
            exiting->Veto = true;
    }
    return false;
}

void CMainFrame_base::SetupFileMenu(QMenuBar* menuBar)
{
    QMenu* fileMenu = GetMenuBarPopup(menuBar, 0);
    if (!fileMenu)
        return;
    bool removed = false;
    // DeleteMenuCommand stands left of the "||" so that it runs for each id. With the operands
    // swapped, the first removal would stop the later ones.
    for (const unsigned int id : UnusedFileCommands(GetDocumentSettings().JobTypes))
        removed = DeleteMenuCommand(fileMenu, id) || removed;
    for (const unsigned int id : kUnhandledFileCommands)
        removed = DeleteMenuCommand(fileMenu, id) || removed;
    if (removed)
        TidyMenu(fileMenu);
}

CMainFrame_Base::CMainFrame_Base(CTheDocument* document)
    : CMainFrame_base(document)
{
    const ProgramFile program = GetProgramFile();
    m_manualPath = program.folder + QStringLiteral("Manual") + program.name + QStringLiteral(".pdf");
}

CMainFrame_Base::~CMainFrame_Base() = default;

QString CMainFrame_Base::GetBaseTitle() const
{
    return JobCaption({});
}

void CMainFrame_Base::SetFrameDisabled(bool disabled)
{
    // Calls are not counted: after several calls with true, a single call with false enables the
    // frame again.
    if (disabled == m_frameDisabled)
        return;
    m_frameDisabled = disabled;
    if (QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget())) {
        for (QAction* popup : bar->actions())
            popup->setEnabled(!disabled);
        bar->update();
    }
    EnablePaneWindows(!disabled);
}

const AcceleratorTable* CMainFrame_Base::GetDefaultAccelerator() const
{
    return isEnabled() ? m_accelerators : nullptr;
}

bool CMainFrame_Base::PreTranslateMessage(QKeyEvent* event)
{
    const AcceleratorTable* table = GetDefaultAccelerator();
    // Keys that the focused edit field uses itself are left to it, even when the table has an
    // entry for them.
    if (!table || IsKeyOfFocusedEdit(*event))
        return false;
    // Other modifier bits, such as the one Qt sets for keypad keys, are masked out because they
    // would spoil the comparison. Ctrl+S gives 0x53 | 0x04000000 = 0x04000053.
    const int modifiers =
        static_cast<int>(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int combination = event->key() | modifiers;
    // Only the first key of an entry's sequence is compared, and the first matching entry wins.
    const auto entry = std::find_if(table->begin(), table->end(),
                                    [combination](const AcceleratorEntry& e) { return e.key[0] == combination; });
    if (entry == table->end())
        return false;
    DispatchCommand(*this, entry->id);
    return true;
}

void CMainFrame_Base::ConnectCommandItem(QAction* item)
{
    // The id is read now and captured by value. The queued call then has no need of the item,
    // whose menu bar may have been replaced by the time it runs.
    const unsigned int id = CommandIdOf(item);
    connect(item, &QAction::triggered, this, [this, id] { DispatchCommand(*this, id); }, Qt::QueuedConnection);
}

// The base window has no panes of its own; a window that has them overrides this.
void CMainFrame_Base::EnablePaneWindows(bool)
{
}

void CMainFrame_Base::UpdatePopup(QMenu* popup)
{
    // By position, since an update may replace the items after its own.
    for (int i = 0; i < popup->actions().size(); ++i) {
        QAction* item = popup->actions().at(i);
        // Separators carry no command, and an item that opens a submenu only leads to further
        // items, so neither is updated here.
        if (!item->menu() && !item->isSeparator())
            UpdateCommandAction(*this, item, popup);
    }
}

void SetWindowTitleSuffix(CMainFrame_Base* window, const QString& suffix)
{
    if (!window)
        return;
    window->setWindowTitle(JobCaption(suffix));
}
