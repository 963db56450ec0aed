#pragma once

#include <QDialog>

#include <cstdint>

class CTheDocumentSQL;
class QListWidget;
class QPushButton;

// Dialog 804 "Image Preview": which stored size of an SQL job's image set serves as the draft
// (preview) bitmap of its images: the thumbnail or one of the sizes the job's auxiliary store
// keeps. The line of the set's current draft size is selected at the start; OK is enabled
// while a line is selected, and a double click on a line acts as OK.
class CImagePreviewDlg : public QDialog {
    Q_OBJECT

public:
    // imageKind: -2 individual images, -1 group images.
    CImagePreviewDlg(CTheDocumentSQL& backEnd, std::int32_t imageKind, QWidget* parent);

    // Runs the dialog modally: QDialog::Accepted after OK, else Rejected.
    int DoModal();
    // The size in KB chosen with OK (0 the thumbnail); 0 until then.
    std::int32_t GetChosenSize() const { return chosenSize; }

    QListWidget* SizeList() const { return m_sizeList; }
    QPushButton* OkButton() const { return m_ok; }

    // OK: the selected line's size; nothing happens without a selected line.
    void accept() override;

private:
    void OnInitDialog();
    void OnSelChange();

    QListWidget* m_sizeList = nullptr;
    QPushButton* m_ok = nullptr;
    CTheDocumentSQL& m_backEnd;
    std::int32_t imageKind;
    std::int32_t chosenSize = 0;
};
