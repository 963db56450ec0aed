#pragma once

#include <QDialog>

class QButtonGroup;

// How a merge treats what both jobs hold, for the rest of the run (never saved).
struct MergeSettings {
    // One of the four merge modes of detail values and texts: 0 leave existing, 1 replace
    // all, 2 fill only blank fields, 3 update with every non-blank merged value.
    int valuesMode = 2;
    // The merge of images reads it.
    int imagesChoice = 0;
};

MergeSettings& TheMergeSettings();

// Edits the merge settings; OK stores the choices, Cancel changes nothing.
class CFileMergeSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 782;
    static constexpr int IDC_VALUES_FIRST = 3129;
    static constexpr int IDC_IMAGES_FIRST = 3395;

    explicit CFileMergeSetupDlg(QWidget* parent);

    int DoModal();

    QButtonGroup* ValuesGroup() const { return m_values; }
    QButtonGroup* ImagesGroup() const { return m_images; }

    void accept() override;

private:
    QButtonGroup* m_values;
    QButtonGroup* m_images;
};
