// The design view's undo history: a ring of page snapshots.
#include "design/designimageview_p.h"

#include "com/errorinfo.h"
#include "com/sameobject.h"
#include "oleauto/bstr.h"
#include "oleauto/takebstr.h"
#include "oleauto/variantvalue.h"

#include <QString>

namespace {

// Records copies of a page in a fixed ring and rebuilds the live page from one of them on demand.
// Reset starts the ring with a single step, Push records a new present step after a change, and
// Undo and Redo move the present index and then restore from it. Stepping back ends at the oldest
// index and stepping forward at the newest. StoreSelection writes into whichever step is present,
// so it has to follow the Push, Undo or Redo that made that step present.
ComPtr<IDesignPage> SnapshotOf(IDesignPage* page)
{
    ComPtr<IDesignElement> element;
    ThrowIfComFailed(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
    ComPtr<IDesignElement> copy;
    ThrowIfComFailed(element->Clone(copy.ReleaseAndGetAddressOf()));
    ComPtr<IDesignPage> snapshot;
    ThrowIfComFailed(copy->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(snapshot.ReleaseAndGetAddressOf())));
    return snapshot;
}

// A null string for a child without a name, so that it is added without one again.
QString ChildName(IDesignPage* page, const VARIANT& key)
{
    BSTR name = nullptr;
    ThrowIfComFailed(page->GetChildName(key, &name));
    return oleauto::TakeBstr(name);
}

} // namespace

CDesignImageView::CUndo::CUndo(int capacity) : m_capacity(capacity)
{
}

int CDesignImageView::CUndo::Next(int index) const
{
    return (index + 1) % static_cast<int>(m_steps.size());
}

int CDesignImageView::CUndo::Previous(int index) const
{
    const int size = static_cast<int>(m_steps.size());
    // The size is added first because % keeps a negative sign in C++: from 0 in a ring of 32, (0 +
    // 31) % 32 gives 31, while -1 % 32 would stay -1.
    return (index + size - 1) % size;
}

void CDesignImageView::CUndo::Reset(IDesignPage* page)
{
    m_oldest = m_newest = m_current = 0;
    // A view that shows no page (no template, or one without the page edited) has nothing
    // to step back to.
    if (!page) {
        m_steps.clear();
        return;
    }
    m_steps.assign(static_cast<std::size_t>(m_capacity), Step{});
    // Record clears the step's selection, so the empty list has to be set after it.
    Record(page);
    m_steps.front().selection = std::make_shared<const std::vector<std::int32_t>>();
}

void CDesignImageView::CUndo::Push(IDesignPage* page)
{
    if (m_steps.empty())
        return;
    if (!page)
        ThrowComError(E_POINTER);
    m_current = Next(m_current);
    // A full ring gives up its oldest step. With 32 slots, oldest 0 and newest 31, a push from 31
    // wraps to 0 and moves the oldest to 1, which leaves 31 steps to undo.
    if (m_current == m_oldest)
        m_oldest = Next(m_oldest);
    // Whatever lay ahead of the old present is a branch no Redo can reach any more.
    for (int index = m_current; index != Next(m_newest) && index != m_oldest; index = Next(index))
        m_steps[static_cast<std::size_t>(index)] = Step{};
    m_newest = m_current;
    Record(page);
}

void CDesignImageView::CUndo::Record(IDesignPage* page)
{
    Step& step = m_steps[static_cast<std::size_t>(m_current)];
    ComPtr<IDesignElement> element;
    ThrowIfComFailed(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
    ThrowIfComFailed(element->GetExtent(&step.extent));
    step.snapshot = SnapshotOf(page);
    // A reused slot may still hold the places of another step. Until StoreSelection fills it
    // again, Selection answers with an empty list.
    step.selection.reset();
}

void CDesignImageView::CUndo::StoreSelection(const std::vector<ComPtr<IImageParseItem>>& selection,
                                             IImageItemCollection* items)
{
    if (m_steps.empty() || !items)
        return;
    std::int32_t count = 0;
    ThrowIfComFailed(items->GetCount(&count));
    auto places = std::make_shared<std::vector<std::int32_t>>();
    for (const ComPtr<IImageParseItem>& selected : selection) {
        for (std::int32_t index = 0; index < count; ++index) {
            VARIANT key{};
            key.vt = VT_I4;
            key.lVal = index;
            ComPtr<IUnknown> item;
            ThrowIfComFailed(items->GetItem(key, item.ReleaseAndGetAddressOf()));
            if (SameObject(item.Get(), selected.Get())) {
                // Places are kept in the order of selection: items 4 and 1, selected in that
                // order, are stored as 4, 1. An item that is not found in the collection is left
                // out.
                places->push_back(index);
                break;
            }
        }
    }
    m_steps[static_cast<std::size_t>(m_current)].selection = std::move(places);
}

bool CDesignImageView::CUndo::CanUndo() const
{
    return !m_steps.empty() && m_current != m_oldest;
}

bool CDesignImageView::CUndo::CanRedo() const
{
    return !m_steps.empty() && m_current != m_newest;
}

bool CDesignImageView::CUndo::Undo(IDesignPage* page)
{
    if (!CanUndo())
        return false;
    m_current = Previous(m_current);
    Restore(page);
    return true;
}

bool CDesignImageView::CUndo::Redo(IDesignPage* page)
{
    if (!CanRedo())
        return false;
    m_current = Next(m_current);
    Restore(page);
    return true;
}

std::vector<std::int32_t> CDesignImageView::CUndo::Selection() const
{
    if (m_steps.empty())
        return {};
    const Step& step = m_steps[static_cast<std::size_t>(m_current)];
    return step.selection ? *step.selection : std::vector<std::int32_t>{};
}

void CDesignImageView::CUndo::Restore(IDesignPage* page) const
{
    if (!page)
        ThrowComError(E_POINTER);
    const Step& step = m_steps[static_cast<std::size_t>(m_current)];
    // The page object itself stays and only its contents are replaced, so the caller goes on with
    // the same page.
    ThrowIfComFailed(page->ClearChildren());
    std::int32_t count = 0;
    if (step.snapshot)
        ThrowIfComFailed(step.snapshot->GetChildCount(&count));
    for (std::int32_t index = 0; index < count; ++index) {
        VARIANT key{};
        key.vt = VT_I2;
        key.iVal = static_cast<std::int16_t>(index);
        ComPtr<IDesignElement> child;
        ThrowIfComFailed(step.snapshot->GetChild(key, child.ReleaseAndGetAddressOf()));
        const QString name = ChildName(step.snapshot.Get(), key);
        qyvImage::TQyvFrame frame;
        ThrowIfComFailed(step.snapshot->GetChildFrame(key, &frame));
        MappingRecord mapping{};
        ThrowIfComFailed(step.snapshot->GetChildMapping(key, &mapping));
        // The live page gets a copy: the snapshot must stay as it was recorded, whatever is
        // done to the page's elements later (an edit in place would otherwise reach it).
        ComPtr<IDesignElement> copy;
        ThrowIfComFailed(child->Clone(copy.ReleaseAndGetAddressOf()));
        ThrowIfComFailed(page->AddChild(copy.Get(), name.isNull() ? nullptr : reinterpret_cast<const char16_t*>(name.utf16()), frame));
        // The mapping is set by the copy's identity, not by its index, so the copy must already be
        // a child of the page.
        const oleauto::Variant added = oleauto::Variant::FromUnknown(copy.Get());
        ThrowIfComFailed(page->SetChildMapping(added.get(), mapping));
    }
    ComPtr<IDesignElement> element;
    ThrowIfComFailed(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())));
    // The page's own size is not part of its children, so a step that changed it is only undone by
    // this call.
    ThrowIfComFailed(element->SetExtent(step.extent));
}
