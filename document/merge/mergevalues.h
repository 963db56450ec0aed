#pragma once

#include "document/merge/mergedata.h"

#include <QString>

#include <set>

class CTheDocument;
class DetailFields;
class DetailValues;

// The source's values of the mapped fields under the target's field ids: for each entry of
// the field map whose name is one of the target's fields, the source's value when it is not
// empty. A value of a graphic field names a graphic of the source job, which the target
// lacks: the graphic is copied into the target and the copy's key is the value; one the
// source does not have gives no value.
DetailValues MapSourceValues(CTheDocument& source, CTheDocument& target, const CMergeData::IdMap& fieldMap,
                             const DetailFields& sourceFields, const DetailFields& targetFields,
                             const DetailValues& sourceValues);

// What an object is recognised by across jobs: its value of the level's unique field when
// the field list has one and the value is not empty, else its name.
QString MatchingText(const DetailFields& fields, const DetailValues& values, const QString& name);

// The incoming tags added to the object's own; true when that added any.
bool AddTags(std::set<QString>& tags, const std::set<QString>& incoming);
