#pragma once

#include "foundation/archive/archivefields.h"

// The job file's records read and write the shared record fields under the job file's own
// names.
namespace jobfile {

using ::ReadFlag;
using ::ReadVersion1Schema;
using ::WriteFlag;

} // namespace jobfile
