#pragma once

#include "document/templates/designheader.h"
#include "document/templates/designsource.h"
#include "storage/comptr.h"

#include <QByteArray>

#include <memory>

class CDesignTemplate;
class IStorage;

// Opening template storages from any source and templates from them. Failures are raised as
// CMyException: E_FILE_INVALID (0x80040200) for a storage that is no template or contradicts
// itself, STG_E_FILENOTFOUND for a source with nothing in it, other codes as they came.

// A file opened for writing falls back to reading when another program holds it. A file
// that is no compound file gives null when not strict and E_FILE_INVALID when strict.
ComPtr<IStorage> OpenDesignStorage(const DesignSource& source, bool writable, bool strict);
// The blob of a database source; false when no row matches.
bool LoadDesignBlob(const DesignSource& source, QByteArray& bytes);
// The header of the template the source holds; kind -1 when it holds none.
DesignHeader ReadDesignHeaderFromSource(const DesignSource& source);

// A new template of the header's kind, open; null (or, when strict, E_FILE_INVALID) for a
// source that is no template, one of no known kind, or one marked never to be opened.
std::unique_ptr<CDesignTemplate> OpenDesignTemplate(const DesignSource& source, bool writable, bool strict);
// The same read-only and never null: a source that is no template raises E_FILE_INVALID
// with "Cannot open template file %s.".
std::unique_ptr<CDesignTemplate> OpenDesignTemplateOrThrow(const DesignSource& source);
