#pragma once

#include "printing/abortingpaintdevice.h"
#include "printing/devmode.h"
#include "printing/printerqueues.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace printing {

class DriverChannel;

// A printer's device context for the jobs of one print run: the queue's capabilities, its
// settings reset page by page, and documents of pages sent to the queue or written to a file.
// A document is drawn as PDF, the form the queues here take, and handed to the queue whole at
// its end, so that an aborted one never reaches the printer. A driver that writes picture files
// (IsImageFileDriverName) writes a document given a file as a picture of its page there. A failing call answers false and
// leaves errno set for the caller's error record. User-interface thread only.
class PrinterDC {
public:
    // A context for the queue, set up by its settings; none, with errno set, for an unknown
    // queue.
    static std::unique_ptr<PrinterDC> Create(const QString& printerName, const DevMode& devMode);
    ~PrinterDC();
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    const QString& GetPrinterName() const;
    // The queue's papers in its own order.
    const std::vector<PaperSize>& GetPapers() const;
    // The smallest and largest paper of the user's own size; none where there are only the
    // listed papers.
    const std::optional<CustomPaperRange>& GetExtents() const;
    // The way to the queue's driver for escapes; null where it takes none.
    DriverChannel* GetDriverChannel() const;

    // Sets the context up by the settings; inside a document the next page takes them.
    bool Reset(const DevMode& devMode);
    // The paper as the settings set it, in device pixels, and the pixels per inch. Drawing
    // starts at the paper's corner: the page is drawn whole, without margins of the driver's.
    int GetPhysicalWidth() const;
    int GetPhysicalHeight() const;
    int GetLogPixels() const;
    // The copies the settings ask of each page. The document holds each copy as a page, so
    // that a file written holds them as the printer would print them; a picture file written
    // by its driver holds one.
    int GetCopies() const;

    // Starts a document of the name; with an output path it is written there instead of being
    // sent to the queue.
    bool StartDoc(const QString& documentName, const QString& outputPath);
    // A page of the document, drawn on the painter until EndPage.
    bool StartPage();
    QPainter* GetPainter();
    // Asked between the page's draw calls, at most once an interval; an empty one is never
    // asked. A page it cancels ends with EndPage false and errno ECANCELED.
    void SetAbortProc(AbortProc proc, std::chrono::milliseconds interval = std::chrono::milliseconds(50));
    bool EndPage();
    // Sends the document to the queue or leaves it in its file.
    bool EndDoc();
    // Drops the document: nothing is sent and no file is left.
    bool AbortDoc();

private:
    class Private;
    explicit PrinterDC(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace printing
