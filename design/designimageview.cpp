/*
 * Shows the current page of the open template in the composite control and turns the user's edits
 * into page changes, history steps and events for the designer's other windows. Events from the
 * shared proxy make it load or drop the page, while the control's callbacks keep the selection
 * state and the undo history up to date. m_batchOpen and m_changeSeen tie these together: while a
 * batch is open a change is only noted, and it is recorded once at the end. Commands are table
 * entries, wrapped so that each reports its own errors.
 */
#include "design/designimageview.h"

#include "com/errorinfo.h"
#include "com/sameobject.h"
#include "design/designcommands.h"
#include "design/designeditevents.h"
#include "design/designimageview_p.h"
#include "design/designlog.h"
#include "document/templates/design.h"
#include "document/templates/designevents.h"
#include "document/templates/designtemplate.h"
#include "foundation/errors/errorbox.h"
#include "oleauto/variantvalue.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QResizeEvent>

#include <exception>
#include <stdexcept>

namespace {

// The extent the copied-effects records start from: relative, the whole element.
constexpr PageExtent kWholeExtent{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};

ComPtr<IUnknown> ObjectOf(IImageParseItem* item)
{
    ComPtr<IUnknown> object;
    ThrowIfComFailed(item->GetObject(object.ReleaseAndGetAddressOf()));
    return object;
}

// Holds a batch open for one command and puts the flag back as it was however the command
// ends, so that a failure halfway never leaves the history deaf to later changes.
class BatchScope {
public:
    // Scopes may lie inside an open batch. During a drag the flag is already true, so it is still
    // true after the scope, and the end of the drag does the recording.
    explicit BatchScope(bool& open) : m_open(open), m_was(open) { m_open = true; }
    ~BatchScope() { m_open = m_was; }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    bool& m_open;
    const bool m_was;
};

} // namespace

// There is no proxy until SetProxy is called, which FireOnDesign allows for. The composite is both
// a child widget and a member: it is destroyed with the members, before QWidget deletes the
// children it still has.
CDesignImageView::CDesignImageView(QWidget* parent)
    : QWidget(parent)
    , CDesignUser(nullptr)
    , m_clipboard(std::make_unique<CClipboard>())
    , m_undo(std::make_unique<CUndo>(kUndoCapacity))
    , m_composite(this, this)
    , m_copiedEffectsAbstract(kWholeExtent)
    , m_copiedEffectsOther(kWholeExtent)
{
    setObjectName(QStringLiteral("designView"));
    m_composite.setObjectName(QStringLiteral("designComposite"));
    // Focus, and with it the key presses, goes to the composite, so the view needs the filter to
    // notice the Delete key.
    m_composite.installEventFilter(this);
    setFocusProxy(&m_composite);
    m_commands = CommandTable();
}

CDesignImageView::~CDesignImageView()
{
    // The proxy's events must not reach a view that is half gone, nor the view's signals a
    // frame that is going first.
    blockSignals(true);
    SetProxy(nullptr);
}

bool CDesignImageView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    return DispatchViewCommand(m_commands, id, ui);
}

bool CDesignImageView::TemplateOpen() const
{
    return GetDesign() != nullptr;
}

// The page itself can be among the selected items. With the page and two elements selected the
// count is 3, yet the answer is false, because cutting removes children of the page and the page
// is not one of them.
bool CDesignImageView::SomethingSelected() const
{
    return m_selectionCount > 0 && !m_rootSelected;
}

bool CDesignImageView::TemplateEditable() const
{
    const auto* design = dynamic_cast<const CDesignInstance*>(GetDesign());
    return design && design->IsEditable();
}

ComPtr<IDesignPage> CDesignImageView::ShownPage() const
{
    ComPtr<IDesignPage> page;
    if (IDesignElement* image = m_composite.GetImage())
        ThrowIfComFailed(image->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())));
    return page;
}

// For commands that cannot work without a page: E_POINTER goes up to the handler around the
// command and ends it before anything is changed.
ComPtr<IDesignPage> CDesignImageView::EditedPage() const
{
    ComPtr<IDesignPage> page = ShownPage();
    if (!page)
        ThrowComError(E_POINTER);
    return page;
}

std::vector<ViewCommand> CDesignImageView::CommandTable()
{
    std::vector<ViewCommand> commands = ToolCommands();
    // The test is made when the command runs, so it also holds for the Delete key, which does not
    // go by the menu's state. Undo and redo are not wrapped in it.
    const auto edit = [this](void (CDesignImageView::*run)()) {
        return [this, run] {
            if (TemplateEditable())
                (this->*run)();
        };
    };
    const std::vector<ViewCommand> own{
        {ID_DESIGN_EDIT_DELETE, edit(&CDesignImageView::OnDelete), [this] { return m_composite.CanDeleteSelection(); }, {}},
        {ID_DESIGN_EDIT_COPY, edit(&CDesignImageView::OnCopy), [this] { return SomethingSelected(); }, {}},
        {ID_DESIGN_EDIT_CUT, edit(&CDesignImageView::OnCut), [this] { return SomethingSelected(); }, {}},
        {ID_DESIGN_EDIT_PASTE, edit(&CDesignImageView::OnPaste), [this] { return !m_clipboard->IsEmpty(); }, {}},
        {ID_DESIGN_EDIT_UNDO, [this] { OnUndo(); }, [this] { return CanUndo(); }, {}},
        {ID_DESIGN_EDIT_REDO, [this] { OnRedo(); }, [this] { return CanRedo(); }, {}},
    };
    commands.insert(commands.end(), own.begin(), own.end());
    std::vector<ViewCommand> editing = EditingCommandTable();
    commands.insert(commands.end(), editing.begin(), editing.end());
    // Every command reports its own failure and then tells the bars to look again.
    for (ViewCommand& command : commands) {
        // Done on the finished list, so the tool and editing commands are wrapped too. The old
        // function moves into the new one, and the signal is sent after a failure as well.
        command.run = [this, run = std::move(command.run)] {
            RunUnderStandardHandler(run);
            emit CommandStateChanged();
        };
    }
    return commands;
}

void CDesignImageView::FireOnDesign(Event& event)
{
    if (EventSource* source = GetProxy() ? GetProxy()->GetEventSource() : nullptr)
        source->Fire(event);
}

void CDesignImageView::OnConnect(EventSource*)
{
    RunUnderStandardHandler([this] { LoadPage(); });
}

void CDesignImageView::OnDisconnect(EventSource*)
{
    ShowNoPage();
}

bool CDesignImageView::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<DesignFileNewEvent*>(&event) || dynamic_cast<DesignFileOpenEvent*>(&event)
        || dynamic_cast<DesignEditVersionChanged*>(&event))
        RunUnderStandardHandler([this] { LoadPage(); });
    else if (dynamic_cast<DesignFileCloseEvent*>(&event))
        ShowNoPage();
    else if (dynamic_cast<DesignMultipleBegin*>(&event))
        OnChangesBegin();
    else if (dynamic_cast<DesignMultipleEnd*>(&event))
        OnChangesEnd();
    return false;
}

void CDesignImageView::LoadPage()
{
    const ComPtr<IDesignPage> page = GetCurrentPage(true);
    m_composite.SetImage(page.Get());
    if (const CDesign* design = GetDesign())
        m_composite.SetCutMarks(design->GetCutMarks());
    m_composite.setGeometry(rect());
    m_composite.update();
    // Sent once the control has the page and its size, so that listeners can measure against what
    // is really shown.
    ImageCtlSet shown(page);
    FireOnDesign(shown);
    // The count and the root flag still describe the selection on the previous page until they are
    // worked out anew here.
    OnSelectionChanged();
    // Undo and redo work on whatever page is shown, so the history has to start again from this
    // one; steps from another page would not fit it.
    m_undo->Reset(page.Get());
    emit CommandStateChanged();
}

void CDesignImageView::ShowNoPage()
{
    m_composite.SetImage(nullptr);
    m_selectionCount = 0;
    m_rootSelected = false;
    emit CommandStateChanged();
}

void CDesignImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the composite, so the view gives it its size here and in LoadPage.
    m_composite.setGeometry(rect());
    m_composite.update();
}

void CDesignImageView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_composite.setFocus();
}

bool CDesignImageView::eventFilter(QObject* watched, QEvent* event)
{
    // The key deletes even where the menu would not offer the command: the control removes
    // only what it may.
    if (watched == &m_composite && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        OnCmdMsg(ID_DESIGN_EDIT_DELETE, nullptr);
    // The base filter returns false, so the composite still receives the key press itself.
    return QWidget::eventFilter(watched, event);
}

// Throws for an index outside the selection, and also when the selected object does not offer
// IDesignElement.
ComPtr<IDesignElement> CDesignImageView::GetSelectedElement(int index) const
{
    const ComPtr<IUnknown> object = ObjectOf(SelectedItem(index));
    ComPtr<IDesignElement> element;
    ThrowIfComFailed(object->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
    return element;
}

qyvImage::TQyvFrame CDesignImageView::GetSelectedFrame(int index) const
{
    qyvImage::TQyvFrame frame;
    ThrowIfComFailed(SelectedItem(index)->GetFrame(&frame));
    return frame;
}

// The pointer is borrowed from the control's selection, so a caller that changes the selection
// while using it must hold its own ComPtr. With two items selected, 0 and 1 are valid, while 2 and
// -1 throw.
IImageParseItem* CDesignImageView::SelectedItem(int index) const
{
    const std::vector<ComPtr<IImageParseItem>>& items = m_composite.GetSelectedItems();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        throw std::out_of_range("no selected item at this index");
    return items[static_cast<std::size_t>(index)].Get();
}

void CDesignImageView::ReplaceElement(IDesignElement* element, IDesignElement* replacement, bool reselect)
{
    // The child is named by the object itself, not by its position on the page.
    const oleauto::Variant key = oleauto::Variant::FromUnknown(element);
    ThrowIfComFailed(EditedPage()->ReplaceChild(key.get(), replacement));
    if (reselect)
        m_composite.ReselectItems(replacement);
    m_composite.setFocus();
}

void CDesignImageView::OnSelectionChanged()
{
    RunUnderStandardHandler([this] {
        const std::vector<ComPtr<IImageParseItem>>& items = m_composite.GetSelectedItems();
        m_selectionCount = static_cast<int>(items.size());
        m_rootSelected = false;
        IDesignElement* page = m_composite.GetImage();
        for (const ComPtr<IImageParseItem>& item : items) {
            // Two interface pointers to one COM object may differ in value, so the objects are
            // compared by identity and not by address.
            if (SameObject(ObjectOf(item.Get()).Get(), page)) {
                m_rootSelected = true;
                break;
            }
        }
        ImageCtlSelectionChange changed(items);
        FireOnDesign(changed);
        // In the middle of a batch the page may be half changed; OnImageChanged stores the
        // selection together with the page once the batch is over.
        if (!m_batchOpen)
            m_undo->StoreSelection(items, m_composite.TopLevelItems());
    });
    emit CommandStateChanged();
}

void CDesignImageView::OnImageChanged()
{
    RunUnderStandardHandler([this] {
        // Comes before the batch test, so the template counts as modified from the first change
        // on, including changes that undo or redo makes.
        if (auto* design = dynamic_cast<CDesignTemplate*>(GetDesign()))
            design->SetModified(true);
        if (m_batchOpen) {
            m_changeSeen = true;
            return;
        }
        if (const ComPtr<IDesignPage> page = ShownPage()) {
            m_undo->Push(page.Get());
            m_undo->StoreSelection(m_composite.GetSelectedItems(), m_composite.TopLevelItems());
        }
    });
    emit CommandStateChanged();
}

// The batch is a flag, not a count: one end closes it, however many begins came before.
void CDesignImageView::OnChangesBegin()
{
    m_batchOpen = true;
    m_changeSeen = false;
}

void CDesignImageView::OnChangesEnd()
{
    // Has to be cleared first: with the flag still set, OnImageChanged would only note the change
    // again and push nothing. A drag that reports forty changes thus becomes one step, and a drag
    // that reports none adds no step.
    m_batchOpen = false;
    if (m_changeSeen)
        OnImageChanged();
}

void CDesignImageView::OnDragStart()
{
    OnChangesBegin();
}

void CDesignImageView::OnDragEnd()
{
    OnChangesEnd();
}

void CDesignImageView::OnCopy()
{
    m_clipboard->Copy(EditedPage().Get(), m_composite.GetSelectedItems());
}

// Makes one history step of all the page changes a command causes: cutting three elements is
// undone in one go. If the third removal fails, the first two are still recorded, and only then
// does the error go on to the command's handler. It is held back until then because recording must
// wait for the batch to close.
void CDesignImageView::RunAsOneChange(const std::function<void()>& change, bool freshBatch)
{
    std::exception_ptr failure;
    {
        const BatchScope batch(m_batchOpen);
        if (freshBatch)
            m_changeSeen = false;
        try {
            change();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // What the change did before a failure stays done, and so is recorded as well.
    if (m_changeSeen)
        OnImageChanged();
    if (failure)
        std::rethrow_exception(failure);
}

void CDesignImageView::OnCut()
{
    const ComPtr<IDesignPage> page = EditedPage();
    RunAsOneChange(
        [&] {
            // The control may shrink its selection with each removal: work on a copy of it.
            const std::vector<ComPtr<IImageParseItem>> cut = m_composite.GetSelectedItems();
            // Copied before anything is removed, so a failed copy leaves the page whole.
            m_clipboard->Copy(page.Get(), cut);
            for (const ComPtr<IImageParseItem>& item : cut) {
                const oleauto::Variant key = oleauto::Variant::FromUnknown(ObjectOf(item.Get()).Get());
                ThrowIfComFailed(page->RemoveChild(key.get()));
            }
            // The batch is still open here, so this updates the count and tells the listeners
            // without storing a selection in the history.
            OnSelectionChanged();
        },
        false);
}

void CDesignImageView::OnPaste()
{
    const ComPtr<IDesignPage> page = EditedPage();
    RunAsOneChange([&] { m_clipboard->Paste(page.Get()); }, false);
}

void CDesignImageView::OnDelete()
{
    m_composite.DeleteSelection();
    OnSelectionChanged();
}

bool CDesignImageView::CanUndo() const
{
    return m_undo->CanUndo();
}

bool CDesignImageView::CanRedo() const
{
    return m_undo->CanRedo();
}

void CDesignImageView::OnUndo()
{
    StepHistory(&CUndo::Undo);
}

void CDesignImageView::OnRedo()
{
    StepHistory(&CUndo::Redo);
}

void CDesignImageView::StepHistory(bool (CUndo::*step)(IDesignPage*))
{
    const ComPtr<IDesignPage> page = ShownPage();
    {
        // The restore's own changes are no new step.
        const BatchScope batch(m_batchOpen);
        // Without a page there is nothing to restore into, and the step is left untaken.
        if (page)
            ((*m_undo).*step)(page.Get());
    }
    // The history keeps the selection as positions, not as items, so it is looked up afresh among
    // the items the restored page has.
    SelectStoredItems();
}

void CDesignImageView::SelectStoredItems()
{
    IImageItemCollection* items = m_composite.TopLevelItems();
    if (!items)
        return;
    std::int32_t count = 0;
    ThrowIfComFailed(items->GetCount(&count));
    std::vector<ComPtr<IImageParseItem>> found;
    for (const std::int32_t place : m_undo->Selection()) {
        // A stored position can lie past the end of the present items. With three items, position
        // 1 is selected and position 4 is skipped.
        if (place >= count)
            continue;
        VARIANT index{};
        index.vt = VT_I4;
        index.lVal = place;
        ComPtr<IUnknown> item;
        ThrowIfComFailed(items->GetItem(index, item.ReleaseAndGetAddressOf()));
        ComPtr<IImageParseItem> parseItem;
        ThrowIfComFailed(item->QueryInterface(IID_IImageParseItem, reinterpret_cast<void**>(parseItem.ReleaseAndGetAddressOf())));
        found.push_back(parseItem);
    }
    // SelectItems takes plain pointers; found holds the references that keep the items alive until
    // it returns.
    std::vector<IImageParseItem*> selected;
    for (const ComPtr<IImageParseItem>& item : found)
        selected.push_back(item.Get());
    m_composite.SelectItems(selected);
}
