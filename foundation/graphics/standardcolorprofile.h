#pragma once

// The program's sRGB profile file, "sRGB Color Space Profile.icm", which settings and jobs name
// for the standard space: written into the user's colour folder at start, unless one of the
// colour folders already holds that name. False, logged, when it cannot be written.
bool InstallStandardColorProfile();

extern const char* const kStandardColorProfileName;
