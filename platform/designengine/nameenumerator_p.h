#pragma once

#include "com/unknown.h"

#include <QStringList>

namespace designEngine {

// An enumerator of the names, in their order, asked for riid (IEnumPropertyNames or
// IEnumLabelNames), with one reference for the caller.
HRESULT CreateNameEnumerator(const QStringList& names, REFIID riid, void** ppv);

} // namespace designEngine
