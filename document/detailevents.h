#pragma once

#include "foundation/events/eventbus.h"

// Events of the job's detail field definitions and tag codes, fired on the document's event
// source by the back ends.

// One level's field definitions were stored.
class DetailFileFieldsChangedEvent : public Event {};
class DetailFoldersFieldsChangedEvent : public Event {};
class DetailItemsFieldsChangedEvent : public Event {};
class DetailFamiliesFieldsChangedEvent : public Event {};
class DetailImagesFieldsChangedEvent : public Event {};

// One level's tag codes were changed in the detail fields sheet.
class DetailFoldersTagsChangedEvent : public Event {};
class DetailItemsTagsChangedEvent : public Event {};
class DetailFamiliesTagsChangedEvent : public Event {};
class DetailImagesTagsChangedEvent : public Event {};

// After the sheet's level events: some level's definitions, or some level's tag codes, changed.
class DetailFieldsChangedEvent : public Event {};
class DetailTagsChangedEvent : public Event {};
