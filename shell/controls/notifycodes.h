#pragma once

#include "shell/controls/nmhdr.h"

// The mouse notifications of the common controls beyond the click and double click that
// every control sends; the record is the NMHDR alone.
constexpr int NM_RCLICK = -5;
constexpr int NM_RDBLCLK = -6;
