#pragma once

#include "foundation/events/eventbus.h"

// A level's field definitions were stored.
class DetailFileFieldsChangedEvent : public Event {};
class DetailFoldersFieldsChangedEvent : public Event {};
class DetailItemsFieldsChangedEvent : public Event {};
class DetailFamiliesFieldsChangedEvent : public Event {};
class DetailImagesFieldsChangedEvent : public Event {};

// A level's tag codes were stored.
class DetailFoldersTagsChangedEvent : public Event {};
class DetailItemsTagsChangedEvent : public Event {};
class DetailFamiliesTagsChangedEvent : public Event {};
class DetailImagesTagsChangedEvent : public Event {};

// After an edit of the field definitions: one summary for the lists, one for the tag codes,
// each fired after the events of the single levels.
class DetailFieldsChangedEvent : public Event {};
class DetailTagsChangedEvent : public Event {};
