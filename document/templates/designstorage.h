#pragma once

#include "document/templates/designheader.h"
#include "document/templates/designsource.h"
#include "storage/comptr.h"

#include <QByteArray>

class IStorage;

// Opening template storages from any source. Failures are raised as CMyException:
// E_FILE_INVALID (0x80040200) for a storage that is no template, STG_E_FILENOTFOUND for a
// source with nothing in it, other codes as they came.

// A file opened for writing falls back to reading when another program holds it. A file
// that is no compound file gives null when not strict and E_FILE_INVALID when strict.
ComPtr<IStorage> OpenDesignStorage(const DesignSource& source, bool writable, bool strict);
// The blob of a database source; false when no row matches.
bool LoadDesignBlob(const DesignSource& source, QByteArray& bytes);
// The header of the template the source holds; kind -1 when it holds none.
DesignHeader ReadDesignHeaderFromSource(const DesignSource& source);
// Whether a file's name ends as a template file's does (".qxw", in any letter case).
bool IsDesignFileName(const QString& fileName);
