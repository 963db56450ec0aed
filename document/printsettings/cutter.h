#pragma once

#include "imaging/frame.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CInfoSource;
class CPage;
class QPainter;
class QWidget;
struct FrameSize;

namespace CPrint {

// A cutter that the print run drives: it numbers the run as a batch, heads it with a page of
// its own and marks each printed image for the cutting. The print settings own the one in
// use; what it does is the business of the cutter's own library, which installs its maker.
// The base answers as a cutter that keeps no batch: every step succeeds and writes nothing.
// User-interface thread only.
class CCutter {
public:
    // The edges of the image a barcode strip may run along.
    static constexpr std::int32_t kStripLeft = 6;
    static constexpr std::int32_t kStripRight = 7;
    static constexpr std::int32_t kStripTop = 8;
    static constexpr std::int32_t kStripBottom = 9;

    virtual ~CCutter() = default;

    virtual QString GetName() const = 0;
    // Lets the user edit the cutter's settings; false when nothing was set up.
    virtual bool Setup(QWidget* parent);
    // The thickness of the barcode strip beside each image, in inches.
    virtual float GetStripWidth() const = 0;
    // Whether the strip goes on the other edge of the image than usual.
    virtual bool IsOtherSide() const = 0;
    // The page that heads the batch, width in inches (0: the cutter's own width). The cutter
    // keeps it until the batch ends or the next header page replaces it.
    virtual CPage* CreateHeaderPage(float width) = 0;
    // Whether the per-page line is told the image's own name rather than the page's output name.
    virtual bool UsesPageFileText() const;

    // value is not used; inMemory collects the batch text instead of writing a file.
    virtual bool BeginBatch(std::uint32_t value, bool inMemory);
    // Closes the batch; a batch that did not end well (ok false) leaves nothing behind.
    virtual bool EndBatch(bool ok);
    virtual bool BeginEnvelope(CInfoSource* source);
    // Around the lines of a page printed in pieces, so that the cutter can tell the pieces
    // belong to one page.
    virtual bool BeginPieces(const QString& pageTitle, std::int32_t pieceCount);
    virtual void EndPieces(bool ok);
    // One printed page: its length along the cut in inches and the copies that follow it.
    virtual bool WritePageLine(const QString& text, float length, std::int32_t copies);
    // Draws the strip that identifies the page just outside image (device pixels) on the
    // given side; size is the page's size, which sets the strip's scale.
    virtual void DrawBarcode(QPainter& dc, const qyvImage::DeviceRect& image, const FrameSize& size,
        std::int32_t side) = 0;
    virtual bool IsInMemory() const;
    // While the setting that names the folder its batch files go to is empty, the text that
    // tells the user which setting to fill in; empty otherwise (the base writes no file).
    virtual QString EmptyBatchFolderText() const;
    // What a print-job file records of the cutter in place of a batch file.
    virtual QString GetParameters();
    virtual QString GetEnvelopeText() const;
};

} // namespace CPrint

// Makes the cutter the print settings hand out. The library that builds the cutter installs
// it at start-up, above the settings' level.
using CutterFactory = std::function<std::unique_ptr<CPrint::CCutter>()>;
void SetCutterFactory(CutterFactory factory);
