#pragma once

#include "document/thedocumentimpl.h"

#include <QString>

#include <cstdint>
#include <functional>

// What a new SQL job is made with, read from the new-job parameters (keys in any case); a
// key that is absent gives the value's default.
struct SqlNewJobValues {
    QString FileKey;       // "FileKey": the job's key; a new random code by default
    QString GlobalId;      // "GlobalID": a new GUID, URL-safe Base64 (22 characters), by default
    std::int32_t SeasonId = 0;
    std::int32_t WorkspaceId = 0;
    std::int32_t AccountId = 0;
    std::int32_t OfferId = 0;
    std::int32_t SubSampleId = 0;   // "SubSample": the sizes of the group images' store
    QString AuxiliaryName;          // "AuxiliaryName": empty for the store in MySQL tables
    QString AuxiliaryFolder;        // "AuxiliaryPath": the file's folder, with job tokens
    bool Active = true;
};

// Throws CMyException when a value does not convert to its kind, or when the auxiliary name
// would not stay one file name in its folder.
SqlNewJobValues ReadSqlNewJobValues(const NewJobParameters& parameters);

// A new global job id: the 16 bytes of a random GUID (NewRandomGuid) in URL-safe Base64
// without padding.
QString MakeGlobalJobId();

// The full name of a job's auxiliary file: the folder with its job tokens replaced (by the
// substitution given, see SubstituteJobTokens of jobtokens.h), a separator when it ends
// without one, the auxiliary name and ".auxiliary".
QString MakeAuxiliaryFilePath(const QString& folder, const QString& auxiliaryName,
    const std::function<QString(const QString& folder)>& substituteJobTokens);

// The same for a job that does not exist yet, as the job dialog shows it: "@+" and
// "@<jobname>" give the safe name of the job name; a field token has no value yet and gives
// nothing.
QString MakeNewJobAuxiliaryFilePath(const QString& folder, const QString& auxiliaryName, const QString& jobName);
