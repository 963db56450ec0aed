#pragma once

#include <QDialog>
#include <QString>

class CDesignTemplate;
class QCheckBox;
class QLineEdit;

// The descriptive texts of the open template and its component flag. OK writes them back
// and, when any of them changed, marks the template modified so that closing asks to save;
// Cancel leaves the template as it was.
class CDesignPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 590;
    static constexpr int IDC_DESCRIPTION = 3091;
    static constexpr int IDC_KEY = 3092;
    static constexpr int IDC_PRICE_CODE = 3093;
    static constexpr int IDC_SIZE_CODE = 3376;
    static constexpr int IDC_ITEM_TAGS = 3413;
    static constexpr int IDC_DEFAULT_ITEM = 4123;
    static constexpr int IDC_COMPONENT = 3402;

    CDesignPropertiesDlg(CDesignTemplate& design, QWidget* parent);
    int DoModal();

    void accept() override;

private:
    CDesignTemplate& m_design;
    QLineEdit* m_edits[6] = {};
    QCheckBox* m_component = nullptr;
};
