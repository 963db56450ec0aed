#pragma once

#include "document/thedocumentimpl.h"

#include <QString>

#include <cstdint>
#include <optional>

// The parameters the transfer operations hand to CTheDocumentImpl::NewJob.

// A job file made by exporting the open job: "DraftSize" (VT_INT) the job's draft size of
// the group images, "PrimaryIsFirst" its primary-image-first setting, "Empty" true (the
// file starts without the workspace's detail fields and aspect-ratio presets) and "FileKey"
// the job's key.
NewJobParameters MakeExportJobParameters(std::int32_t draftSize, bool primaryIsFirst, const QString& jobKey);

// An SQL job made from a job file: "NoOffer" true only when asked for (the offer is
// imported and the file has one), "FileKey" the file's key only when the new job keeps the
// file's keys, and "Active" false, so that the job stays inactive while it is filled.
NewJobParameters MakeJobFromFileParameters(bool noOffer, const std::optional<QString>& fileKey);
