#pragma once

#include <QDialog>

class CDesignOptionsGridPpg;

// The designer's options sheet: its one page, the grids. OK stores the page's values into
// the designer settings; they reach the profile when the program stops.
class CDesignOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDesignOptionsDlg(QWidget* parent);
    // True when the sheet closed with OK.
    bool DoModal();

    void accept() override;

private:
    CDesignOptionsGridPpg* m_gridPage = nullptr;
};
