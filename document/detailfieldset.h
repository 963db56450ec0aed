#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailstags.h"

// The detail field definitions of a job: the field lists of its five levels and the tag codes
// of the four object levels. Copies share the lists (each a shared handle) and copy the tag
// codes. A new set has five empty lists and four tag-code records with no codes.
struct DetailFieldSet {
    DetailFields JobFields;
    DetailFields FolderFields;
    DetailFields ItemFields;
    DetailFields FamilyFields;
    DetailFields ImageFields;
    DetailTagCodes FolderTagCodes;
    DetailTagCodes ItemTagCodes;
    DetailTagCodes FamilyTagCodes;
    DetailTagCodes ImageTagCodes;
};

// The entries of a tag-code record that the entity operations read.
enum DetailTagCodeEntry : int {
    kTagCodeLoaded = 0,
    // The name format of the level's objects.
    kTagCodeName = 1,
    kTagCodeMatching = 2,
    kTagCodeSorting = 3,
    kTagCodeFriendly = 4,
};

// The text of the entry; empty for an entry without a text.
QString TagCodeText(const DetailTagCodes& codes, DetailTagCodeEntry entry);
