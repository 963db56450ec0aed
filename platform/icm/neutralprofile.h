#pragma once

#include <QString>

namespace icm {

// The path of the process's neutral profile: a calibrated RGB profile whose end points and
// gammas are all 1.0, put on a device context whose own profile will not switch matching on.
// Written on the first call into a temporary file ("ICM" prefix, readable by the user only)
// that is kept open until the program ends and then removed. Empty, logged, when it cannot be
// written; the next call tries again.
QString NeutralProfilePath();

} // namespace icm
