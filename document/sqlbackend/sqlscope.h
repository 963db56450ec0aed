#pragma once

#include <cstdint>
#include <string>

// Settings rows (paths, defaults and the like) hold a SeasonID, WorkspaceID, AccountID and
// JobID each, NULL meaning "any". These build the conditions that pick the rows for a job.

// One condition for every settings table, so that a job sees the studio-wide rows, the rows
// of its season, workspace and account, and its own rows, and never another scope's. A 0 id
// leaves that level out. Only numbers go into the text, so writing the ids in directly is safe.
std::string SqlScopeFilter(std::int32_t seasonId, std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId);

// "SeasonID=? AND WorkspaceID IS NULL AND AccountID=? AND JobID=?" and the like: "=?" for a
// given level, " IS NULL" for one not given; the job only when given. The caller binds the
// given ids in this order.
std::string SqlScopeCondition(bool seasonGiven, bool workspaceGiven, bool accountGiven, bool jobGiven);
