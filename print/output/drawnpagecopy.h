#pragma once

#include "designengine/designpage.h"
#include "storage/comptr.h"

// The page as it draws, for a reader that opens its stored form alone: the data a page binds
// into its design (its photo, its names, its filled texts) draws through instances in the
// places of the design's elements, and a page's stored form keeps the design's own elements.
// A page with instances gives a copy of its own whose children are the instances, each with
// the place, name and mapping of the element it stands in for; a page without any is given
// back as it is. Engine failures are raised as their COM errors.
ComPtr<IDesignPage> DrawnPageCopy(IDesignPage* page);
