#pragma once

#include "document/groups/groupcopies.h"

// The copies every new group page starts with, one for the program. The copies dialog's
// "Save as Default" replaces it; it lives in the profile section "Page Defaults".
CGroupCopies& PageDefaults();

// "CopiesFrom", "CopiesCount" (explicit copies) and "CopiesExtra", each keeping the current
// value when it is missing; the two counts take the low 16 bits. Reserved is not kept.
void LoadPageDefaults();
void SavePageDefaults();
