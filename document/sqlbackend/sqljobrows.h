#pragma once

#include "document/sql/sqlserver.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <map>
#include <vector>

// The rows of a statement over the whole job that pair an object (column 0) with a text
// (column 1), gathered by object in the order the rows came.
using JobRowTexts = std::map<CObjectID, std::vector<QString>>;
JobRowTexts ReadJobRowTexts(sql::Result& rows);

// Enters each of the job's objects whose entry the index does not hold yet, with the texts the
// rows gave it (none when they gave none), so that no question about them goes to the server
// again; entries already loaded were kept in step by the writers and stay as they are.
void EnterUnloaded(IdRelationIndex& index, const std::vector<CObjectID>& objects, const JobRowTexts& read);
void EnterUnloaded(TagSetIndex& index, const std::vector<CObjectID>& objects, const JobRowTexts& read);
