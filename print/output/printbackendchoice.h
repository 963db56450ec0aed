#pragma once

class CPrintSettings;

// The back ends a print run can go through, as the print settings choose them.
enum class PrintBackEndKind {
    PrintJobFile,
    BitmapFile,
    PrinterPlugIn,
    PdfFile,
    // A printer: one job in all, or one job for each page; either printing to a file.
    PrinterOne,
    PrinterOneToFile,
    PrinterIndividual,
    PrinterIndividualToFile,
};

// The back end for the settings' output kind. For a printer, in this order: print-to-file 2
// or a driver that writes image files takes one job per page to a file, print-to-file 1 one
// job to a file, separate pages one job per page, and otherwise one job.
PrintBackEndKind ChoosePrintBackEnd(const CPrintSettings& settings);
