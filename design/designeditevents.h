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

// The design view has just shown a page (null: none), so that the windows beside it can
// measure what they show against it.
class ImageCtlSet : public Event {
public:
    explicit ImageCtlSet(ComPtr<IDesignPage> shown) : page(std::move(shown)) {}
    ComPtr<IDesignPage> page;
};

// The design view's selection changed; items is the control's own array, valid only while
// the event is delivered.
class ImageCtlSelectionChange : public Event {
public:
    explicit ImageCtlSelectionChange(const std::vector<ComPtr<IImageParseItem>>& selected) : items(selected) {}
    const std::vector<ComPtr<IImageParseItem>>& items;
};
