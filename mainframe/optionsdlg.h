#pragma once

#include "document/settings/options.h"

#include <QDialog>

#include <vector>

class COptionsPage;
class QTabWidget;

// The options sheet: pages over a copy of the options record, which the caller takes back
// after OK (ShowOptionsDialog). Some pages change program-wide settings of their
// own directly on OK; the defaults page acts at once, whatever the sheet's end.
class COptionsDlg : public QDialog {
    Q_OBJECT

public:
    // The page-set values: all pages, or the one page with that value.
    enum PageSet : int {
        kAllPages = 0,
        kGeneralPage = 1,
        kDefaultPage = 2,
        kPathsPage = 3,
        kGroupRowsPage = 4,
        kImageCorrectPage = 5,
        kDocumentTypesPage = 7,
    };

    COptionsDlg(const COptions& options, int pageSet, QWidget* parent = nullptr);
    ~COptionsDlg() override;

    COptions Options;

    int DoModal();
    // Ends with OK once every page shown has taken its controls; a page that refuses is
    // brought to the front and the sheet stays open.
    void accept() override;

    QTabWidget& Tabs() const { return *m_tabs; }
    // The page of that page-set value; null when the sheet was built without it.
    COptionsPage* Page(int pageSetValue) const;

private:
    void AddPage(int value, COptionsPage* page);
    void OnPageChanged(int index);

    QTabWidget* m_tabs = nullptr;
    std::vector<std::pair<int, COptionsPage*>> m_pages;
};
