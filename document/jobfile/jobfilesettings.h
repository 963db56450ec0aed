#pragma once

#include <QString>

#include <cstdint>

// The values of the profile section "Settings" that the job-file back end and its dialogs
// read. The application's options load them at start-up and save them at exit; until then
// they keep the defaults below. User-interface thread only.
struct JobFileSettings {
    // For studios that never want an untitled job: the user names the file when the job is
    // made, it is written straight away, and a close writes changes back instead of asking.
    bool FileOnNew = false;
    // Remembered so that the next job-file dialog opens where the user last worked; an
    // untitled job's temporary file tries this folder first for the same reason.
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
