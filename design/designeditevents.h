#pragma once

#include "designengine/designpage.h"
#include "designengine/parseitems.h"
#include "foundation/events/eventbus.h"
#include "storage/comptr.h"

#include <vector>

// Fired on the edited template's events whenever the designer's edited version or page
// changed, so that every window of the designer follows.
class DesignEditVersionChanged : public Event {};
// Around a batch of element changes: the view holds its per-change work until the end.
class DesignMultipleBegin : public Event {};
class DesignMultipleEnd : public Event {};

// The design view's selection changed; the items are the control's, valid for the dispatch
// only (a sink keeps references of its own).
class ImageCtlSelectionChange : public Event {
public:
    explicit ImageCtlSelectionChange(const std::vector<ComPtr<IImageParseItem>>& items) : selection(items) {}
    const std::vector<ComPtr<IImageParseItem>>& selection;
};

// The design view shows another page (null: none).
class ImageCtlSet : public Event {
public:
    explicit ImageCtlSet(IDesignPage* shown) : page(shown) {}
    IDesignPage* page;
};
