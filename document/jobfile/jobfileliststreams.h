#pragma once

#include "foundation/archive/archive.h"
#include "storage/interfaces.h"

#include <QString>

#include <functional>

class CTheDocumentQZH;

// The table streams of a job file's entity storages ("@List", "@Links"): each begins with a
// schema word 0x0100 of its own before the table.
namespace jobfile {

using ListBody = std::function<void(Archive&)>;

// Reads the named stream of the storage when it has one; a schema word of another version
// raises Archive::BadSchema.
void ReadListStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const ListBody& body);
// Writes the named stream from its start, created when missing, and cuts it after the table.
void WriteListStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const ListBody& body);

} // namespace jobfile
