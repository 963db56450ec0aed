#pragma once

#include "foundation/records/createdstamp.h"

class Archive;

// The stamp at the end of the job file's folder and family records: a has-stamp byte
// (written 1) and, when it is not 0, the creation time (ISO 8601, empty for none) and the
// creator. A stamp read is never pending: without the byte's parts it has a null time.
void ReadStampPart(Archive& archive, CreatedStamp& stamp);
void WriteStampPart(Archive& archive, const CreatedStamp& stamp);
