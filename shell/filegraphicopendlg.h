#pragma once

#include "shell/fileopendialog.h"

class QCheckBox;
class QLabel;
class QRadioButton;

// Opens a graphic file and lets the user say, in the program's graphics settings, whether the
// graphic is kept as a reference to its file and whether that file's path is remembered. The
// settings take the controls' values whenever the dialog ends, OK or Cancel.
class CFileGraphicOpenDlg : public CFileOpenDialog {
    Q_OBJECT

public:
    static constexpr int IDD_TEMPLATE = 623;
    static constexpr int IDC_REFERENCE = 1827;
    static constexpr int IDC_KEEP_PATH = 3154;
    static constexpr int IDC_DISCARD_PATH = 3155;
    static constexpr int IDC_SEARCH_NOTE = 3156;

    CFileGraphicOpenDlg(const QString& title, const QString& initialFolder, QWidget* parent);

    int DoModal();

    // The filter of graphic files, bitmaps, vectors and all files.
    static QString Filter();

    QCheckBox* ReferenceBox() const { return m_reference; }
    QRadioButton* KeepPathRadio() const { return m_keepPath; }
    QRadioButton* DiscardPathRadio() const { return m_discardPath; }
    QLabel* SearchNote() const { return m_searchNote; }

private:
    void EnablePathChoice();
    void StoreSettings();

    QCheckBox* m_reference;
    QRadioButton* m_keepPath;
    QRadioButton* m_discardPath;
    QLabel* m_searchNote;
};
