/*
 * Reads one packed bitmap on a detached thread and reports to the host through posted calls.
 * StartHotImportWorker marks the channel busy; the thread then posts the record, waits for the
 * answer, sets idle and posts its end. Job and channel are held by shared pointers, so they last
 * as long as the thread needs them, while the host is a plain pointer.
 */
#include "images/import/hotimportworker.h"

#include "document/documentbitmaps.h"
#include "document/images/resizebysetting.h"
#include "images/import/importlog.h"
#include "images/import/importpreview.h"
#include "images/import/importsignals.h"
#include "images/import/packeddib.h"

#include <exception>
#include <system_error>
#include <thread>

namespace {

// The record of a readable bitmap, or none (logged) when it is no picture.
std::shared_ptr<HotImportRecord> ReadBitmap(const HotImportJob& job)
{
    PackedDibLayout layout;
    if (const PackedDibCheck check = ReadPackedDibLayout(job.dib, &layout); check != PackedDibCheck::kValid) {
        qCWarning(lcImport) << "a bitmap from a hot source is dropped:" << PackedDibCheckText(check);
        return nullptr;
    }
    auto record = std::make_shared<HotImportRecord>();
    try {
        const ComPtr<qyvImage::IBitmapPersist> image = LoadBitmapFromBytes(PackedDibToBmpFile(job.dib, layout));
        if (!image) {
            qCWarning(lcImport) << "the imaging engine cannot read a bitmap from a hot source; it is dropped";
            return nullptr;
        }
        record->image = ComPtr<qyvImage::IImage>(image.Get());
        // A null preview does not drop the bitmap: the record still goes out with its image. The
        // settings are applied to the preview alone and travel beside the image.
        record->preview = MakeImportPreview(record->image.Get(), job.draftResize);
        if (record->preview)
            ResizeImageBySetting(record->preview.Get(), job.settings);
    } catch (const std::exception& error) {
        qCWarning(lcImport) << "a bitmap from a hot source cannot be read:" << error.what();
        return nullptr;
    }
    record->number = job.number;
    record->settings = job.settings;
    record->worker = job.worker;
    return record;
}

void RunWorker(const HotImportJob& job, const std::shared_ptr<ImportSignals>& channel, HotImportHost* host)
{
    if (std::shared_ptr<HotImportRecord> record = ReadBitmap(job); record && !channel->IsStopped()) {
        // Cleared before the post, or an answer given at once could be wiped and the wait would
        // miss it.
        channel->ResetAnswer();
        channel->Post([host, record] { host->OnBitmapRead(record); });
        int answer = 0;
        channel->WaitForAnswer(&answer);
    }
    const std::uint64_t worker = job.worker;
    // Idle comes first, so a host told of the end can start the next worker on this channel.
    channel->SetIdle();
    channel->Post([host, worker] { host->OnWorkerEnded(worker); });
}

} // namespace

void StartHotImportWorker(HotImportJob job, std::shared_ptr<ImportSignals> channel, HotImportHost* host)
{
    // Done on the calling thread, so a stop asked for once this returns is not wiped by a thread
    // that starts late.
    channel->ResetStop();
    channel->ResetIdle();
    auto shared = std::make_shared<HotImportJob>(std::move(job));
    try {
        std::thread([shared, channel, host] { RunWorker(*shared, channel, host); }).detach();
    } catch (const std::system_error& error) {
        qCWarning(lcImport) << "the hot-source import cannot start its worker:" << error.what();
        const std::uint64_t worker = shared->worker;
        // With no thread to do it, the same ending as in RunWorker is given here.
        channel->SetIdle();
        channel->Post([host, worker] { host->OnWorkerEnded(worker); });
    }
}
