#pragma once

#include <cstdint>
#include <string>

// Settings rows (paths, defaults and the like) hold a SeasonID, WorkspaceID, AccountID and
// JobID each, NULL meaning "any". These build the conditions that pick the rows for a job.

// The condition with the ids written into it (an id of 0 is not given): a row applies when it
// has no job, each given level is equal or NULL and each level not given is NULL; with a job,
// the rows of that job apply as well. The ids are numbers, never text from outside.
std::string SqlScopeFilter(std::int32_t seasonId, std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId);

// "SeasonID=? AND WorkspaceID IS NULL AND AccountID=? AND JobID=?" and the like: "=?" for a
// given level, " IS NULL" for one not given; the job only when given. The caller binds the
// given ids in this order.
std::string SqlScopeCondition(bool seasonGiven, bool workspaceGiven, bool accountGiven, bool jobGiven);
