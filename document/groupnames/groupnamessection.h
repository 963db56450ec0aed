#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

class CTheDocument;
class QTextStream;

// One section of the names export for the folder's group page: "[Group <name>]", an empty
// line, one line per row (its description, a tab and its places' names joined by ", "), one
// line per extra item (its key, a tab and the folder's value), and a blank line twice to close
// it. Lines end in CR LF, as the file is read by programs of other systems too. extra holds the
// items separated by tabs. A folder that has no group page writes nothing. A document error passes on,
// so that a section cut short is never taken for a whole one.
void WriteGroupNamesSection(CTheDocument& document, QTextStream& stream, const CObjectID& folder, const QString& extra);
