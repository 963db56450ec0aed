#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The "File Properties" sheet of a job file. The caller sets the public values (sizes in
// kilobytes), runs the sheet and reads them back after OK; the pages change only the sizes,
// the other values are carried through so that the caller hands the job over in one object.
class CPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    // One page of the sheet; OK asks each page in turn, and a page that refuses its entries
    // keeps the sheet open.
    class CMyPropertyPage : public QWidget {
    public:
        explicit CMyPropertyPage(CPropertiesDlg& sheet);
        virtual bool OnOK() = 0;

    protected:
        CPropertiesDlg& Sheet() const { return m_sheet; }

    private:
        CPropertiesDlg& m_sheet;
    };

    // Mode 0 (the only one) holds the bitmap sizes page.
    CPropertiesDlg(int mode, QWidget* parent);
    ~CPropertiesDlg() override;

    int DoModal();

    // What "Set as default" does with the draft size, in bytes; nothing when not given.
    void SetDefaultDraftSizeHandler(std::function<void(std::int32_t bytes)> handler);
    void SetDefaultDraftSize(std::int32_t bytes) const;

    QTabWidget* Pages() const { return m_tabs; }

    void accept() override;

    int m_mode;
    QString m_workspaceCode;
    std::uint32_t m_flags = 0;
    std::uint8_t m_primaryIsFirst = 0;
    // In kilobytes; 0 means no limit, images are imported unscaled.
    std::int32_t m_imageSizeLimit = 0;
    std::int32_t m_draftSize = 0;

private:
    QTabWidget* m_tabs;
    std::vector<CMyPropertyPage*> m_pages;
    std::function<void(std::int32_t)> m_defaultDraftSizeHandler;
};

// The "Bitmap sizes" page. Two limits in kilobytes: the target size for images on import, and
// the size of the draft copy kept for previews.
class CPropertiesSizesPpg : public CPropertiesDlg::CMyPropertyPage {
    Q_OBJECT

public:
    static constexpr int IDD = 182;
    static constexpr int IDC_KEEP_ORIGINAL = 1403;
    static constexpr int IDC_ADJUST = 1404;
    static constexpr int IDC_LIMIT = 1405;
    static constexpr int IDC_DRAFT = 1406;
    static constexpr int IDC_SET_DEFAULT = 1407;

    // The limit shown while the images keep their original size.
    static constexpr std::int32_t kDefaultLimit = 4096;

    explicit CPropertiesSizesPpg(CPropertiesDlg& sheet);

    bool OnOK() override;

    QRadioButton* KeepOriginalRadio() const { return m_keepOriginal; }
    QRadioButton* AdjustRadio() const { return m_adjust; }
    QLineEdit* LimitEdit() const { return m_limitEdit; }
    QLineEdit* DraftEdit() const { return m_draftEdit; }
    QPushButton* SetDefaultButton() const { return m_setDefault; }

private:
    // Reads the controls into the members; false, with the standard message and the edit
    // focused, for an entry that is no number of kilobytes the byte fields can hold.
    bool ReadControls();
    void FillControls();
    void OnSizeModeClicked();
    void OnSetDefault();

    std::int32_t m_limit = 0;
    std::int32_t m_draft = 0;
    int m_sizeMode = -1;

    QRadioButton* m_keepOriginal;
    QRadioButton* m_adjust;
    QButtonGroup* m_sizeModes;
    QLineEdit* m_limitEdit;
    QLineEdit* m_draftEdit;
    QPushButton* m_setDefault;
};
