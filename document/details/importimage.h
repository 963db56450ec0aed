#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <optional>

class CBusyApp;
class CTheDocument;

// What became of an image the details import needs.
enum class ImportImageOutcome : std::int32_t {
    Loaded = 1,
    Ignore = 2,
    Abort = 3,
    // Ignore this one and every later one that fails, without asking.
    IgnoreAll = 5,
};

struct ImportImageResult {
    ImportImageOutcome Outcome = ImportImageOutcome::Ignore;
    QString Path;
    // Only for Loaded.
    ComPtr<qyvImage::IImage> Image;
};

// Where the file is: beside the import file, beside the job, in the job's image folder, then
// where the job's field files are found. Empty when nowhere.
QString LocateImportImageFile(CTheDocument& document, const QString& importFolder, const QString& name);

// Loads the image file the name stands for. When it cannot be found or opened, the user is
// asked (Abort, Retry, Ignore; Ignore with Shift held ignores all): the busy indicator ends
// first and is not begun again. With ignoreAll set nothing is asked and the image is left
// out.
ImportImageResult LoadImportImage(CTheDocument& document, const QString& importFolder, const QString& name,
                                  bool ignoreAll, std::optional<CBusyApp>& busy);

// The outcome of the user's answer to the question; none for Retry.
std::optional<ImportImageOutcome> ImportImageAnswer(int button, bool shiftHeld);
