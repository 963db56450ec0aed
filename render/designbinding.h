#pragma once

#include "storage/comptr.h"

class CInfoSource;
class IDesignElement;
class IDesignPage;
struct DesignBindCaches;

// Fills a design with one page's data before it is drawn: texts, barcodes, fills, holders
// and page areas take their values from the info source, and a group's placed elements are
// filled through copies bound into the group in their place, so that the design itself can
// be bound again for the next page. The elements are changed in place; nothing is drawn.
// withBitmaps asks the holders' pictures with their bitmaps loaded (every render but the
// first mode's). A failing engine or source call is raised as its error (elements bound
// before it stay changed); a null element or source raises E_POINTER.
void BindDesignData(IDesignElement* element, CInfoSource* infoSource, bool withBitmaps);

// Binds one element by the first kind it offers, in this order: formatted text, linear
// barcode, QR code, labeled holder, page area, hole, fill; an element of none of these is a
// group whose placed elements are bound (one level deep: a group placed in a group is left
// as it is).
void BindDesignElement(DesignBindCaches& caches, IDesignElement* element, CInfoSource* infoSource, bool withBitmaps);

// A copy of templateElement bound into host in its place; with copyIdentity the copy takes
// the template's identity. The template is never changed. None for no template; a null
// host raises E_UNEXPECTED.
ComPtr<IDesignElement> InstantiatePlacedElement(IDesignPage* host, IDesignElement* templateElement, bool copyIdentity);
