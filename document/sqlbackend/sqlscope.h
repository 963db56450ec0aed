#pragma once

#include <cstdint>
#include <string>

// Settings rows (paths, defaults and the like) hold a SeasonID, WorkspaceID, AccountID and
// JobID each, NULL meaning "any". These build the conditions that pick the rows for a job.

// Settings rows are scoped by season, workspace, account and job, NULL standing for "any",
// and this condition picks the rows that hold for the given scope (0 leaves a level out).
// Without a job: rows whose given levels match or are NULL and whose other levels are NULL.
// With a job, that job's own rows come in too, whatever else they say. Only numbers go into
// the text, so writing the ids in directly is safe.
std::string SqlScopeFilter(std::int32_t seasonId, std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId);

// "SeasonID=? AND WorkspaceID IS NULL AND AccountID=? AND JobID=?" and the like: "=?" for a
// given level, " IS NULL" for one not given; the job only when given. The caller binds the
// given ids in this order.
std::string SqlScopeCondition(bool seasonGiven, bool workspaceGiven, bool accountGiven, bool jobGiven);
