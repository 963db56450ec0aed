#pragma once

#include "document/templates/designstorage.h"

#include <memory>

class CDesignTemplate;

// Opening templates from any source. Failures are raised as CMyException: E_FILE_INVALID
// (0x80040200) for a storage that is no template or contradicts itself, STG_E_FILENOTFOUND
// for a source with nothing in it, other codes as they came.

// A new template of the header's kind, open; null (or, when strict, E_FILE_INVALID) for a
// source that is no template, one of no known kind, or one marked never to be opened.
std::unique_ptr<CDesignTemplate> OpenDesignTemplate(const DesignSource& source, bool writable, bool strict);
// The same read-only and never null: a source that is no template raises E_FILE_INVALID
// with "Cannot open template file %s.".
std::unique_ptr<CDesignTemplate> OpenDesignTemplateOrThrow(const DesignSource& source);
