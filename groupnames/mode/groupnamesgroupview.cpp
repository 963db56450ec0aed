/*
 * Hosts the names editor as a pane, turning command ids into calls on it and putting scanned
 * subjects on the page. The editing commands act only while IsLoaded holds, that is, while the
 * manager lent by the owner has a page. A scan arrives as an event, must pass TakesScans, is
 * resolved to a single subject and ends in PlaceSubject, which sets the name and tells the other
 * views. The editor is made only if the owner has a manager at construction; without it the pane
 * ignores events.
 */
#include "groupnames/mode/groupnamesgroupview.h"

#include "document/documentevents.h"
#include "document/settings/options.h"
#include "document/subjects/groupevents.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/events/applicationevents.h"
#include "groupnames/editor/groupnamesfaceswidget.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/mode/groupnamescommands.h"
#include "groupnames/mode/groupnamesmodelog.h"
#include "groupnames/mode/groupnamesviewowner.h"
#include "shell/barcodeevents.h"
#include "shell/viewcommands.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTimer>

#include <vector>

namespace {

// Milliseconds between a scan that gave no single subject and its beep.
constexpr int kBeepPause = 200;

// The value the other views select a subject with when a scan named it.
constexpr std::int32_t kScannedSubject = 3;

} // namespace

CGroupNamesGroupView::CGroupNamesGroupView(CTheDocument* document, CGroupNamesViewOwner* owner, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_owner(owner)
    , m_pause([this](int milliseconds, std::function<void()> action) {
        // The timer is bound to this view, so an action still waiting when the view is destroyed
        // is dropped instead of running on a dead object.
        QTimer::singleShot(milliseconds, this, std::move(action));
    })
    , m_beep([] { QApplication::beep(); })
{
    setFocusPolicy(Qt::StrongFocus);
    // The owner must already hold its manager when it makes this pane, as the editor is not
    // created later.
    if (GroupNamesManager* manager = Manager()) {
        m_editor = new GroupNamesFacesWidget(m_document, manager, this);
        m_editor->show();
        // Focus given to the pane, as the frame does on showing the mode, lands in the editor.
        setFocusProxy(m_editor);
    }
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
    if (m_editor) {
        m_editor->clear();
        // Nothing to edit until a job is there.
        m_editor->setEnabled(m_document && m_document->IsOpen());
    }
}

CGroupNamesGroupView::~CGroupNamesGroupView() = default;

// The editor is in no layout, so it is stretched over the pane by hand here.
void CGroupNamesGroupView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_editor)
        m_editor->setGeometry(0, 0, event->size().width(), event->size().height());
}

// Asked of the owner on each use, so the view keeps no pointer of its own that could go stale.
GroupNamesManager* CGroupNamesGroupView::Manager() const
{
    return m_owner ? m_owner->GetManager() : nullptr;
}

// The test is the manager's page, not the job: an open job with no page loaded gives false.
bool CGroupNamesGroupView::IsLoaded() const
{
    const GroupNamesManager* manager = Manager();
    return m_editor && manager && !manager->groupId().isEmpty();
}

// Uses the manager and the editor unchecked, so the caller must have seen IsLoaded return true.
void CGroupNamesGroupView::DeleteAllNames()
{
    // Faces found in the photo stay for the user to name again; names typed without faces go
    // with their rows.
    if (Manager()->mode() == GroupNamesManager::ModeFaces)
        m_editor->orphanAllRowNames();
    else
        Manager()->reset();
}

// The frame offers a command to the list pane first, then to this one, and tries its own table
// last; returning true ends that search.
bool CGroupNamesGroupView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    // Builds the test that enables a command. IsLoaded is evaluated first, so the extra condition
    // can use the editor without a null check. The condition is captured by value because the
    // returned closure outlives this call.
    const auto loaded = [this](std::function<bool(const GroupNamesFacesWidget&)> also = nullptr) {
        return [this, also] { return IsLoaded() && (!also || also(*m_editor)); };
    };
    // Wraps an editor slot and tests IsLoaded again when the command runs, so the slot is not
    // reached without a page whatever the enabling test said earlier.
    const auto edit = [this](void (GroupNamesFacesWidget::*slot)()) {
        return [this, slot] {
            if (IsLoaded())
                (m_editor->*slot)();
        };
    };
    // Shared by deleting, emptying and reverting names, which all work on the selected names.
    const auto names = [](const GroupNamesFacesWidget& editor) { return editor.hasSelectedNames(); };
    // The auto reference switch at the end flips a stored option and touches no page, so unlike
    // the others it has no IsLoaded test.
    const std::vector<ViewCommand> commands = {
        {ID_NAMES_ADD_ROW, edit(&GroupNamesFacesWidget::addRow), loaded(), nullptr},
        {ID_NAMES_REMOVE_ROW, edit(&GroupNamesFacesWidget::deleteRow),
         loaded([](const GroupNamesFacesWidget& editor) { return editor.canDeleteRow(); }), nullptr},
        {ID_NAMES_INSERT_NAME, edit(&GroupNamesFacesWidget::insertRowName),
         loaded([](const GroupNamesFacesWidget& editor) { return editor.insertPoint().first != -1; }), nullptr},
        {ID_NAMES_DELETE_NAMES, edit(&GroupNamesFacesWidget::deleteRowNames), loaded(names), nullptr},
        {ID_NAMES_DELETE_ALL_NAMES,
         [this] {
             if (IsLoaded())
                 DeleteAllNames();
         },
         loaded(), nullptr},
        {ID_NAMES_EMPTY_NAMES, edit(&GroupNamesFacesWidget::emptyRowNames), loaded(names), nullptr},
        {ID_NAMES_REVERT_NAMES, edit(&GroupNamesFacesWidget::revertRowNames), loaded(names), nullptr},
        {ID_NAMES_MOVE_NAME_UP, edit(&GroupNamesFacesWidget::moveRowNameUp),
         loaded([](const GroupNamesFacesWidget& editor) { return editor.canMoveNameUp(); }), nullptr},
        {ID_NAMES_MOVE_NAME_DOWN, edit(&GroupNamesFacesWidget::moveRowNameDown),
         loaded([](const GroupNamesFacesWidget& editor) { return editor.canMoveNameDown(); }), nullptr},
        {ID_NAMES_MOVE_ROW_UP, edit(&GroupNamesFacesWidget::moveRowUp),
         loaded([](const GroupNamesFacesWidget& editor) { return editor.canMoveRowUp(); }), nullptr},
        {ID_NAMES_MOVE_ROW_DOWN, edit(&GroupNamesFacesWidget::moveRowDown),
         loaded([](const GroupNamesFacesWidget& editor) { return editor.canMoveRowDown(); }), nullptr},
        {ID_NAMES_FILL_ROW, edit(&GroupNamesFacesWidget::addMissing),
         loaded([](const GroupNamesFacesWidget& editor) { return editor.canFillRow(); }), nullptr},
        {ID_NAMES_AUTO_REFERENCE, [] { GetOptions().GroupAutoReference = !GetOptions().GroupAutoReference; },
         nullptr, [] { return GetOptions().GroupAutoReference; }},
    };
    return DispatchViewCommand(commands, id, ui);
}

// The view listens to both the application and the document but ignores the source: the event's
// type alone decides.
bool CGroupNamesGroupView::OnEvent(EventSource*, Event& event)
{
    if (!m_editor)
        return false;
    try {
        if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)) {
            // Enabling comes with the job, before any page is loaded; the editing commands still
            // wait for IsLoaded.
            m_editor->setEnabled(true);
        } else if (dynamic_cast<FileClosingEvent*>(&event)) {
            m_editor->clear();
            m_editor->setEnabled(false);
        } else if (auto* code = dynamic_cast<BCSubjectEvent*>(&event)) {
            NameByCode(code->GetText());
        } else if (auto* key = dynamic_cast<BCKeyEvent*>(&event)) {
            NameByKey(key->GetText());
        } else if (auto* names = dynamic_cast<GroupNamesChangedEvent*>(&event)) {
            // The id is passed on without comparing it to the loaded page.
            if (IsLoaded())
                Manager()->changed(names->ID);
        }
    } catch (...) {
        // The firing code is not this view's to fail: the scan or reload is given up.
        qCWarning(lcGroupNamesMode).noquote() << "The names view could not follow the job:" << DescribeCurrentException();
    }
    return false;
}

// Refuses in two ways. An inactive pane or one without a page stays silent, while a loaded page
// with no place for a subject beeps at once. IsLoaded comes before the editor is used, since it
// also proves the editor exists.
bool CGroupNamesGroupView::TakesScans()
{
    if (!IsActive() || !IsLoaded() || !m_document)
        return false;
    if (!m_editor->canSetSubject()) {
        m_beep();
        return false;
    }
    return true;
}

void CGroupNamesGroupView::NameByCode(const QString& code)
{
    if (!TakesScans())
        return;
    // A unique value must lead to exactly one subject. With none the code is unknown, with two it
    // is ambiguous; both beep and leave the page as it was.
    const auto subjects = m_document->FindSubjectsByUniqueValue(code);
    if (subjects.size() != 1) {
        BeepLater();
        return;
    }
    PlaceSubject(m_document->GetSubjectKey(subjects.front()), subjects.front());
}

void CGroupNamesGroupView::NameByKey(const QString& key)
{
    if (!TakesScans())
        return;
    // Unlike a code, a key stands for one subject, so an empty id is the only failure to handle.
    const CObjectID subject = m_document->FindSubjectByKey(key);
    if (subject.isEmpty()) {
        BeepLater();
        return;
    }
    PlaceSubject(key, subject);
}

// Takes the subject in both forms because the editor works with keys and the selection event with
// object ids. The name is set before the event is fired, so listeners find it already in the
// editor.
void CGroupNamesGroupView::PlaceSubject(const QString& key, const CObjectID& subject)
{
    m_editor->setSubject(key);
    ItemSelectEvent select(subject, {}, kScannedSubject);
    m_document->Fire(select);
}

void CGroupNamesGroupView::BeepLater()
{
    // Returns at once; the beep follows from the event loop after the pause.
    m_pause(kBeepPause, m_beep);
}
