#pragma once

#include "document/groupnames/groupnames.h"

#include <QString>

class CTheDocument;

// The text one name place shows wherever a group's names are written out (the names blocks of
// a printed page, the names export), so that both always agree:
// - a text place: its text as stored, without prefix or suffix;
// - a place of a subject of the job: with an empty format the subject's "@name", else its
//   "@firstname @lastname", with the prefix before and the suffix after, each joined by one
//   blank only where it is present; with a format, the format expanded over the subject's
//   details, in which the fields "name-prefix" and "name-suffix" hold the place's prefix and
//   suffix (a format that names neither leaves both out);
// - anything else (an empty place, a subject the job no longer has): an empty text.
QString PlaceNameText(CTheDocument& document, const CGroupNames::NAME& place, const QString& nameFormat);
