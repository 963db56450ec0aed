#pragma once

#include "document/detailfieldset.h"

#include <cstdint>

// The detail levels as the Fields (FieldSet) and AsTags (Type) rows number them.
enum SqlDetailLevel : std::int32_t {
    kSqlLevelJob = 1,
    kSqlLevelFolders = 2,
    kSqlLevelSubjects = 3,
    kSqlLevelImages = 4,
    kSqlLevelFamilies = 5,
};

// Where a level lives in a field set: its list and, for the object levels, its tag codes.
struct SqlDetailLevelPlace {
    SqlDetailLevel level;
    DetailFields DetailFieldSet::*fields;
    DetailTagCodes DetailFieldSet::*codes; // none for the job
};

// The levels in the order a field set is read: job, folders, subjects, families, images.
inline constexpr SqlDetailLevelPlace kSqlDetailLevels[] = {
    {kSqlLevelJob, &DetailFieldSet::JobFields, nullptr},
    {kSqlLevelFolders, &DetailFieldSet::FolderFields, &DetailFieldSet::FolderTagCodes},
    {kSqlLevelSubjects, &DetailFieldSet::ItemFields, &DetailFieldSet::ItemTagCodes},
    {kSqlLevelFamilies, &DetailFieldSet::FamilyFields, &DetailFieldSet::FamilyTagCodes},
    {kSqlLevelImages, &DetailFieldSet::ImageFields, &DetailFieldSet::ImageTagCodes},
};

// The place of a level of the table.
const SqlDetailLevelPlace& SqlDetailLevelOf(SqlDetailLevel level);
