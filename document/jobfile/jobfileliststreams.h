#pragma once

#include "foundation/archive/archive.h"
#include "storage/interfaces.h"

#include <QString>

#include <functional>

class CTheDocumentQZH;

// Writing a job file's streams, and the table streams of its entity storages ("@List",
// "@Links"), each of which begins with a schema word 0x0100 of its own before the table.
namespace jobfile {

using StreamBody = std::function<void(Archive&)>;

// Writes the named stream of the storage from its start, created when missing, and cuts it
// where the new content ends, so that nothing of a longer earlier content stays behind it.
void RewriteStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body);

// Reads the named stream of the storage, which must be there, whole before the body parses
// it: record streams hold many small fields, which a read each from the file would cost.
void ReadStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body);
// Reads the named stream of the storage when it has one; a schema word of another version
// raises Archive::BadSchema.
void ReadListStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body);
// Rewrites the named stream with the schema word and the table.
void WriteListStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body);

} // namespace jobfile
