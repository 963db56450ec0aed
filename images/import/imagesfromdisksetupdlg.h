#pragma once

#include "images/import/importadjustcontrols.h"

#include <QDialog>

class CMenuList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the import from disk does with the files it imports: keep only a reference to each
// file (always for an SQL job, whose images live in the database's store), remember or drop
// the file's path, turn and flip each image, give it a look-up table and sharpen it. OK
// stores the choices in the disk import settings.
class CImagesFromDiskSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 169;
    static constexpr int IDC_REFERENCE = 1827;
    static constexpr int IDC_KEEP_PATH = 3154;
    static constexpr int IDC_DISCARD_PATH = 3155;
    static constexpr int IDC_SEARCH_NOTE = 3156;

    CImagesFromDiskSetupDlg(bool sqlJob, QWidget* parent);

    int DoModal();

    QCheckBox* ReferenceBox() const { return m_reference; }
    QRadioButton* KeepPathRadio() const { return m_keepPath; }
    QRadioButton* DiscardPathRadio() const { return m_discardPath; }
    QLabel* SearchNote() const { return m_searchNote; }
    // In the order of the settings' quarter turns: 0°, 90°, 180°, 270°.
    QRadioButton* RotationRadio(int quarterTurns) const { return m_adjust->RotationRadio(quarterTurns); }
    QCheckBox* FlipVerticalBox() const { return m_adjust->FlipVerticalBox(); }
    QCheckBox* FlipHorizontalBox() const { return m_adjust->FlipHorizontalBox(); }
    QComboBox* LutBox() const { return m_adjust->LutBox(); }
    QPushButton* EditLutsButton() const { return m_adjust->EditLutsButton(); }
    QCheckBox* SharpenBox() const { return m_adjust->SharpenBox(); }
    CMenuList* KernelList() const { return m_adjust->KernelList(); }
    QLineEdit* StrengthEdit() const { return m_adjust->StrengthEdit(); }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;

private:
    void UpdateControls();

    const bool m_sqlJob;
    QCheckBox* m_reference;
    QRadioButton* m_keepPath;
    QRadioButton* m_discardPath;
    QLabel* m_searchNote;
    ImportAdjustControls* m_adjust = nullptr;
    QPushButton* m_ok = nullptr;
};
