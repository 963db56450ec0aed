#pragma once

#include "render/colormanagement/colorpagesheet.h"

class CColorManagementBasicsPpg;
class CColorManagementBitmapsPpg;
class CColorManagementPrinterPpg;
class CTheDocument;

// The colour-management sheet: the program's colour settings, the open job's colour space and
// the profile of the current output. OK and Apply write them back, giving an open job the
// default colour space when it has none and colour management is on.
class CColorManagementDlg : public ColorPageSheet {
public:
    enum Page : int { kBasicsPage = 0, kBitmapsPage = 1, kPrinterPage = 2 };

    CColorManagementDlg(QWidget* mainFrame, CTheDocument* document);
    ~CColorManagementDlg() override;

    // Fills the pages from the settings, the job and the print settings, then shows the sheet.
    int DoModal();

    // The work of the page's Apply, unless a later page has been shown: that one does it.
    bool ApplyAll(int page);

    CColorManagementBasicsPpg& Basics() const { return *m_basics; }
    CColorManagementBitmapsPpg& Bitmaps() const { return *m_bitmaps; }
    CColorManagementPrinterPpg& Printer() const { return *m_printer; }

private:
    bool WriteJobColorSpace(bool enabled);

    QWidget* m_mainFrame;
    CTheDocument* m_document;
    CColorManagementBasicsPpg* m_basics;
    CColorManagementBitmapsPpg* m_bitmaps;
    CColorManagementPrinterPpg* m_printer;
};
