#pragma once

#include "document/sql/sqlserver.h"

#include <cstdint>
#include <string>

class CTheDocumentSQL;

namespace sqllisted {

// How many of each kind a job of so many images holds, in the proportions of a school's job:
// a subject to four images, a family to five subjects, a folder to twenty subjects.
struct JobShape {
    int images = 0;
    int subjects = 0;
    int families = 0;
    int folders = 0;
};
JobShape ShapeOf(int images);

// Fills the job's rows on the server in a few statements whatever the size: folders (half of
// them children of the other half, with tags and every other one a group page), subjects with
// a home folder and a member folder, families with a home folder, a further folder, a tag and
// their members, and images of both sets with extras and, for some, views, marks and faces.
// Needs the server's sequence tables (seq_1_to_N).
void FillJob(sql::Server& connection, std::int32_t jobId, const JobShape& shape);

// Asks the back end for everything a view lists of every subject (record, home folder,
// member folders, families), image (record with extras, views, faces and marks, background,
// mask, set), folder (record, parent, children, tags, group page) and family (record, members,
// home folder, further folders, tags); a sum of what was read, so that nothing is left out.
std::int64_t ReadEveryObject(CTheDocumentSQL& backEnd);

// One of the connection's session counters ("Com_stmt_execute", "Questions").
std::int64_t SessionCounter(sql::Server& connection, const std::string& name);

} // namespace sqllisted
