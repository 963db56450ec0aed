#pragma once

#include <QDialog>

#include <vector>

class CColorManagementPage;
class QPushButton;
class QTabWidget;

// A sheet of colour pages ("Color Management"): OK and Apply let each page the user has seen
// take its values, in page order; a page that refuses keeps the sheet open.
class ColorPageSheet : public QDialog {
public:
    ColorPageSheet(bool withApply, QWidget* parent);

    void AddPage(CColorManagementPage* page);
    int DoModal();
    void accept() override;
    // Runs every seen page's Apply; false when one refused.
    bool ApplyPages();

    QTabWidget& Tabs() const { return *m_tabs; }
    QPushButton* ApplyButton() const { return m_apply; }

private:
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    std::vector<CColorManagementPage*> m_pages;
};
