#pragma once

#include <QDialog>

// An element editor: it reads its element as it opens and ends at once with Rejected when
// the element is not one it can edit, before anything is shown.
class CDesignElementDlg : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    int exec() override;
    // Reads the element into the controls; false when the dialog cannot edit it.
    virtual bool OnInitDialog() = 0;
};
