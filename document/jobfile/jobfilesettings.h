#pragma once

#include <QString>

#include <cstdint>

// The values of the profile section "Settings" that the job-file back end and its dialogs
// read. The application's options load them at start-up and save them at exit; until then
// they keep the defaults below. User-interface thread only.
struct JobFileSettings {
    // A new job file gets its path at once and is saved at once; closing saves a modified
    // file without asking.
    bool FileOnNew = false;
    // The folder of job files last chosen: where the job-file dialogs start, and the first
    // folder tried for the temporary file of an untitled job.
    QString FilesPath;
    // Bytes of the preview bitmap of each image of a new job that is given no size.
    std::int32_t DefaultDraftSize = 2097152;
    // The check boxes of the export dialog.
    bool ExportToQZHIncludeImages = true;
    bool ExportToQZHIncludeOrders = true;
    bool ExportToQZHIncludeOffer = false;
    // The check box of the dialog that opens a job file for a database job.
    bool JobIndependentFromFrom = false;
};

JobFileSettings& GetJobFileSettings();
