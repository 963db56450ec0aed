#pragma once

#include "document/groups/groupcopies.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QLineEdit;

// How many copies of one group page to print: for the subjects of the photo or of the folder,
// by the subjects' orders, or an explicit count, with extra copies on top. "Save as Default"
// makes the choice the one every new page starts with, at once and whether or not the dialog
// is then confirmed.
class CGroupCopiesDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFromPhoto = 3529;
    static constexpr int kExplicitEdit = 3533;
    static constexpr int kExtraEdit = 3545;
    static constexpr int kSaveAsDefault = 3264;
    // The counts are 16-bit fields of the stored record.
    static constexpr int kLargestCount = 32767;

    CGroupCopiesDlg(const CGroupCopies& copies, QWidget* parent = nullptr);

    const CGroupCopies& GetCopies() const { return m_copies; }
    QLineEdit* GetExplicitEdit() const { return m_explicit; }
    QLineEdit* GetExtraEdit() const { return m_extra; }

    void accept() override;

private:
    void UpdateExplicit();
    // The dialog's values as a record keeping the reserved value given; none, with the
    // refusal shown, when a count is not an integer in range.
    std::optional<CGroupCopies> ReadFields(std::uint32_t reserved);
    void OnSaveAsDefault();

    CGroupCopies m_copies;
    QButtonGroup* m_from = nullptr;
    QLineEdit* m_explicit = nullptr;
    QLineEdit* m_extra = nullptr;
};
