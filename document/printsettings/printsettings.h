#pragma once

#include "document/images/comclassinfo.h"
#include "document/images/lutlist.h"
#include "foundation/graphics/sharpenvalues.h"
#include "document/printsettings/cutter.h"
#include "document/printsettings/printersettings.h"

#include <QString>

#include <cstdint>
#include <memory>

// Where the program prints to.
enum class PrintOutputKind : std::uint32_t {
    Printer = 0,
    PrintJobFile = 1,
    BitmapFile = 2,
    PrinterPlugIn = 3,
    PdfFile = 4,
};

// How the program prints: the output kind, the printer or plug-in, each kind's profile and
// folder, paper handling, bitmap output, file names, the backprint text, the look-up tables
// and sharpening of bitmap output. One record for the process, kept in the profile section
// "Print"; the dialogs and the back ends read and change it in place on the user-interface
// thread.
class CPrintSettings {
public:
    CPrintSettings();

    // Missing values take their defaults; out-of-range kinds and codes their fallbacks.
    void Load();
    // Writes every setting, then lets the cutter go (it writes its own settings as it goes).
    void Save();

    // The cutter, made by the installed factory on the first call and kept until the next
    // Save; none, with a log line, while no factory is installed.
    CPrint::CCutter* GetCutter();

    // The folder of the current output kind; the plug-in kind has none.
    QString GetFilenamePath() const;
    void SetFilenamePath(const QString& folder);
    // The colour profile of the current output kind. Setting the printer's also sets the
    // printer record's own, and setting the plug-in's gives it to the plug-in.
    QString GetProfileName() const;
    void SetProfileName(const QString& profile);

    void SetPlugIn(const ComClassInfo& plugIn);
    void SetPrinter(const PrinterSettings& printer);

    PrintOutputKind outputKind = PrintOutputKind::Printer;
    PrinterSettings printer;
    ComClassInfo plugIn;
    QString profileJobFile;
    QString profileBitmap;
    QString profilePdf;
    std::int32_t paperChoice = 0;
    bool customSizesOnly = false;
    bool separatePages = false;
    std::int32_t align = 1;
    bool cutMarksOn = true;
    std::int32_t bitmapDpi = 300;
    std::int32_t bitmapFormat = 10;
    // Read at start, never written back.
    std::int32_t bitmapQuality = 2;
    std::int32_t bitmapRotation = 0;
    std::int32_t toFile = 0;
    QString folderPrinter;
    QString folderJobFile;
    QString folderBitmap;
    QString folderPdf;
    bool rerenderCopies = false;
    bool copyFiles = false;
    QString filenamePrefix;
    std::int32_t filenameUse = 2;
    QString filenameSuffix;
    QString filenameExt = QStringLiteral("jpg");
    std::int32_t nextNumber = 1;
    bool mirror = false;
    QString backprintText = QStringLiteral("@page");
    QString lutId;
    LutList luts;
    SharpenValues sharpen;
    bool copiesOne = false;
    std::int32_t copiesExtra = 0;
    // Read at start, never written back; -1 keeps the driver's own.
    std::int32_t printDpi = -1;
    bool useDrafts = false;
    std::int32_t batchPrint = 0;
    bool printCutter = false;
    std::int32_t pdfDpi = 300;
    // Derived, never stored: the printer record's profile and the plug-in's own.
    QString profilePrinter;
    QString profilePlugIn;

private:
    std::unique_ptr<CPrint::CCutter> m_cutter;

    QString* ProfileOfKind();
    QString* FolderOfKind();
};

// The process's print settings, made with their initial values on first use; the start list
// loads them.
CPrintSettings& GetPrintSettings();
