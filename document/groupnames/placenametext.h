#pragma once

#include "document/groupnames/groupnames.h"

#include <QString>

class CTheDocument;

// The text one name place shows wherever a group's names are written out (the names blocks of
// a printed page, the names export), so that both always agree. A subject's place reads its
// name from the subject's details each time, as the names follow renames; a place whose
// subject has left the job shows nothing rather than a stale name.
QString PlaceNameText(CTheDocument& document, const CGroupNames::NAME& place, const QString& nameFormat);
