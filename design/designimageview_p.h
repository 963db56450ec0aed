#pragma once

#include "design/designimageview.h"

#include <memory>
#include <vector>

// The view's own clipboard. It keeps copies of the elements, never the elements themselves,
// so that nothing done to a page afterwards reaches what was copied, and each paste adds
// fresh copies, so that two pages never share an element object.
class CDesignImageView::CClipboard {
public:
    // Frames in absolute or pixel units are kept as fractions of page's size, so that a paste
    // onto a page of another size keeps their place and proportion.
    void Copy(IDesignPage* page, const std::vector<ComPtr<IImageParseItem>>& selection);
    // Adds a copy of every kept element to page; a failing engine call is raised.
    void Paste(IDesignPage* page) const;
    void Clear();
    bool IsEmpty() const { return m_images.empty(); }

private:
    std::vector<ComPtr<IDesignElement>> m_images;
    std::vector<qyvImage::TQyvFrame> m_frames;
};

// The page's history as a ring of snapshots: the present step, the ones before it back to
// the oldest kept, and the ones after it that Redo brings back until a new change drops them.
class CDesignImageView::CUndo {
public:
    explicit CUndo(int capacity);

    // A new history whose only step is page as it is now; without a page, no history at all
    // until the next reset with one.
    void Reset(IDesignPage* page);
    // After a change of page: a new present step holding it.
    void Push(IDesignPage* page);
    // The selection that belongs to the present step, by the items' places among the
    // control's top-level items (the objects change with every restore).
    void StoreSelection(const std::vector<ComPtr<IImageParseItem>>& selection, IImageItemCollection* items);
    bool CanUndo() const;
    bool CanRedo() const;
    // One step back or forward, putting that step's page into page; false when there is none.
    bool Undo(IDesignPage* page);
    bool Redo(IDesignPage* page);
    // The places of the present step's selected items.
    std::vector<std::int32_t> Selection() const;

private:
    struct Step {
        PageExtent extent{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};
        ComPtr<IDesignPage> snapshot;
        std::shared_ptr<const std::vector<std::int32_t>> selection;
    };

    int Next(int index) const;
    int Previous(int index) const;
    void Record(IDesignPage* page);
    void Restore(IDesignPage* page) const;

    const int m_capacity;
    int m_oldest = 0;
    int m_newest = 0;
    int m_current = 0;
    std::vector<Step> m_steps;
};
