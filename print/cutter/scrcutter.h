#pragma once

#include "document/printsettings/cutter.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QFile;

// The SCR cutter: each batch has a number from the settings' cycle, a header page that carries
// it, a text file of one line per printed page (length and copies, in the cutter's Windows-1252
// with CR LF) and a 16-bit barcode strip beside each image. The settings load when the object
// is made and are written back when it goes.
class CSCRCutter final : public CPrint::CCutter {
public:
    class CHeaderPage;

    // The strip's cells and thickness, in inches.
    static constexpr float kStripWidth = 0.05f;

    CSCRCutter();
    ~CSCRCutter() override;
    CSCRCutter(const CSCRCutter&) = delete;
    CSCRCutter& operator=(const CSCRCutter&) = delete;

    QString GetName() const override;
    // Runs the setup dialog; true, as the dialog always opens.
    bool Setup(QWidget* parent) override;
    float GetStripWidth() const override;
    bool IsOtherSide() const override;
    CPage* CreateHeaderPage(float width) override;
    bool UsesPageFileText() const override;
    // A folder that cannot be made gives false without a word; a file that cannot be opened
    // shows why, then false.
    bool BeginBatch(std::uint32_t value, bool inMemory) override;
    // A batch that failed, or whose file reports an error, loses its file; the number stays
    // used.
    bool EndBatch(bool ok) override;
    bool BeginEnvelope(CInfoSource* source) override;
    // The first call of a batch is the header page and writes no line. A failing write
    // throws std::ios_base::failure with the file's error text.
    bool WritePageLine(const QString& text, float length, std::int32_t copies) override;
    void DrawBarcode(QPainter& dc, const qyvImage::DeviceRect& image, const FrameSize& size,
        std::int32_t side) override;
    bool IsInMemory() const override;
    // Names "TXT file path" of the setup while it is empty.
    QString EmptyBatchFolderText() const override;
    // Fixes the batch number at the one the next batch would take, without using it up.
    QString GetParameters() override;
    QString GetEnvelopeText() const override;

    std::uint32_t GetBatchNumber() const { return m_batchNumber; }
    // The batch file of the batch under way, or of the last one.
    const QString& GetBatchPath() const { return m_batchPath; }

private:
    void WriteLine(const QString& line);

    std::unique_ptr<CHeaderPage> m_headerPage;
    QString m_batchPath;
    std::unique_ptr<QFile> m_batchFile;
    std::unique_ptr<QString> m_memoryText;
    std::uint32_t m_batchNumber;
    std::int32_t m_envelopeCount = 0;
    std::int32_t m_pageIndex = -1;
    std::int32_t m_envelopePages = 0;
    std::array<QString, 4> m_envelopeLines;
};
