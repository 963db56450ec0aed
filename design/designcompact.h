#pragma once

#include "win/hresult.h"

#include <QString>

// Rewrites the template file at the path into a fresh compound file, which leaves out the
// space that earlier saves left unused. The copy is made beside it (path + ".cmp") and takes
// the template's place in one step only when it is complete: on any failure the template
// file stays as it was and the copy is removed. Failures raise CMyException with the storage
// error. The replacement is the crash-safe one; a test may give another.
using FileReplacement = HRESULT (*)(const QString& source, const QString& target);
void CompactDesignFile(const QString& path, FileReplacement replace = nullptr);
