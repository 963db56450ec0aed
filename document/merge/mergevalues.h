#pragma once

#include "document/merge/mergedata.h"

#include <QString>

#include <set>

class CTheDocument;
class DetailFields;
class DetailValues;

// Re-keys the source's non-empty values onto the target's field ids through the field map,
// dropping fields the target does not have. Graphic values are keys into the source job's
// graphics, meaningless in the target, so the graphic itself is copied over and its new key
// stored; a key the source cannot resolve is dropped rather than left dangling.
DetailValues MapSourceValues(CTheDocument& source, CTheDocument& target, const CMergeData::FieldMap& fieldMap,
                             const DetailFields& sourceFields, const DetailFields& targetFields,
                             const DetailValues& sourceValues);

// What an object is recognised by across jobs: its value of the level's unique field when
// the field list has one and the value is not empty, else its name.
QString MatchingText(const DetailFields& fields, const DetailValues& values, const QString& name);

// The incoming tags added to the object's own; true when that added any.
bool AddTags(std::set<QString>& tags, const std::set<QString>& incoming);
