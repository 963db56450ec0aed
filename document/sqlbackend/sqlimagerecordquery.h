#pragma once

#include "document/details/detailsfields.h"
#include "document/sql/sqlserver.h"

#include <string>
#include <vector>

// The statement that reads one image's row with its chroma key, thumbnail head and mask file:
// the image detail fields that are columns of ImageDetails, each quoted after "details.",
// then the fixed columns, the image's id last. One parameter, the image id.
std::string ImageRecordStatementText(const sql::Server& server, const std::vector<const DetailFieldDef*>& columns);
// The same columns for every image of a job, in number order. One parameter, the job id.
std::string JobImageRecordsStatementText(const sql::Server& server, const std::vector<const DetailFieldDef*>& columns);
