#pragma once

#include "document/images/imagecolorsettings.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

class ImportSignals;

// One bitmap from a hot source, read: the number it is to take in the group images (-1: as
// the placement goes), the image, its preview with the settings applied, and the settings
// the image is added with. The worker it came from is named so that the dialog drops what a
// stopped worker left behind.
struct HotImportRecord {
    std::int32_t number = -1;
    ComPtr<qyvImage::IImage> image;
    ComPtr<qyvImage::IImage> preview;
    ImageColorSettings settings;
    std::uint64_t worker = 0;
};

// Where a worker reports, each call posted to the dialog's thread.
class HotImportHost {
public:
    virtual ~HotImportHost() = default;
    // The bitmap is read; the worker waits for the answer (or the stop) before it ends.
    virtual void OnBitmapRead(std::shared_ptr<HotImportRecord> record) = 0;
    // The worker is idle again: its bitmap was answered, stopped or unreadable.
    virtual void OnWorkerEnded(std::uint64_t worker) = 0;
};

// What one worker takes: the packed bitmap and everything it needs from the settings, read
// on the user-interface thread before it starts.
struct HotImportJob {
    QByteArray dib;
    std::int32_t number = -1;
    ImageColorSettings settings;
    bool draftResize = false;
    std::uint64_t worker = 0;
};

// Starts a worker for one bitmap on a thread of its own; the signals must be idle, and are
// set busy here. The worker sets idle as its last act before it reports its end, also when it
// cannot start.
void StartHotImportWorker(HotImportJob job, std::shared_ptr<ImportSignals> channel, HotImportHost* host);
