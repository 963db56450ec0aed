#pragma once

#include "document/thedocument.h"
#include "document/thedocumentimpl.h"

#include <QString>

#include <cstdint>

// A job path names an SQL job when it begins with "SQL:" (exactly so), otherwise a job file.
bool IsSqlJobPath(const QString& path);
bool IsJobFilePath(const QString& path);

// Open flag of a job the user opens: the job becomes the source of the design templates.
constexpr std::int32_t kOpenTemplatesFromJob = 8;
// Open flags of the job named on the command line: the user's open, with the job as the
// template source.
constexpr std::int32_t kOpenFromCommandLine = 9;

// The one document of the program with the job lifecycle that the application object and
// its main frame drive: each operation goes to the current back end, and opening swaps in a
// back end of the path's kind first. User-interface thread only.
class CAppDocument : public CTheDocument {
public:
    using CTheDocument::CTheDocument;

    // Makes sure the back end is of the path's kind (closing the job of one of the other
    // kind first), then opens; false when the job did not open, and then the new back end
    // stays, empty. The back end's own failures pass on as exceptions.
    bool OpenJob(const QString& path, std::int32_t flags);
    // The current back end's NewJob; false without a back end.
    bool NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters, bool copyDesigns);
    // False without a back end, or when the back end's close fails.
    bool CloseJob();
    // True when the caller may go on: no back end, nothing to save, saved, or declined.
    bool SaveModified();
    bool IsBusy();
    bool IsReadOnly();
};
