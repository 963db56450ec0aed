#pragma once

#include "oleauto/bstr.h"

#include <QString>

namespace oleauto {

// The text of a BSTR a call handed out; the BSTR is freed.
QString TakeBstr(BSTR text);

} // namespace oleauto
