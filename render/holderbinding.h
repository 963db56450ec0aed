#pragma once

#include "document/infosource.h"

class IDesignElement;
class IImageHolder;
class ILabeledHolder;
class IPageArea;
struct DesignBindCaches;

// The binders of the container elements: each asks the info source for the element's content
// and sets it, the element's properties going with every request as its context. A failing
// engine or source call is raised as its COM error. infoSource must not be null.

// The element's named properties; empty for no element or one that cannot list them.
CInfoSource::PropertyMap GetElementProperties(IDesignElement* element);

// A hole takes the page's own picture (the empty key). withBitmaps asks the source for
// pictures with their bitmaps loaded.
void BindImageHolder(IImageHolder* holder, CInfoSource* infoSource, bool withBitmaps);

// A labeled holder takes the picture its label names; labels already asked for in this
// binding (caches) are not asked again, whatever they gave.
void BindLabeledHolder(DesignBindCaches& caches, ILabeledHolder* holder, CInfoSource* infoSource, bool withBitmaps);

// A page area takes the page its kind, name and properties ask for, once per binding.
void BindPageArea(DesignBindCaches& caches, IPageArea* area, CInfoSource* infoSource);
