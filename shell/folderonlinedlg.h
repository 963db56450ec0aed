#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;

// Edits two bit sets of a folder: the online lists it is excluded from, and whether the
// present switch holds for the folder itself or for all its subfolders. Bits the dialog does
// not show are carried through; storing the values is the caller's.
class CFolderOnlineDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 852;
    static constexpr int IDC_EVERYTHING = 4317;
    static constexpr int IDC_SUBJECT_LIST = 4318;
    static constexpr int IDC_FAMILY_LIST = 4319;
    static constexpr int IDC_FOLDER_LIST = 4320;
    static constexpr int IDC_FOLDER_IMAGES = 4321;
    static constexpr int IDC_ALL_SUBFOLDERS = 4322;
    static constexpr int IDC_PRESENT_THIS = 4327;
    static constexpr int IDC_PRESENT_SUBFOLDERS = 4328;

    // Bits of the exclude flags: the four lists, all of them, and the subfolders alike.
    static constexpr std::uint32_t kExcludeSubjectList = 0x1;
    static constexpr std::uint32_t kExcludeFamilyList = 0x2;
    static constexpr std::uint32_t kExcludeFolderList = 0x4;
    static constexpr std::uint32_t kExcludeFolderImages = 0x10;
    static constexpr std::uint32_t kExcludeEverything = 0xFF;
    static constexpr std::uint32_t kExcludeSubfolders = 0x100;
    // Bits of the present flags.
    static constexpr std::uint32_t kPresentThisFolder = 0x1;
    static constexpr std::uint32_t kPresentSubfolders = 0x2;

    CFolderOnlineDlg(std::uint32_t excludeFlags, std::uint32_t presentFlags, QWidget* parent);

    int DoModal();

    // The values after OK; as given before.
    std::uint32_t GetExcludeFlags() const { return m_excludeFlags; }
    std::uint32_t GetPresentFlags() const { return m_presentFlags; }

    QCheckBox* EverythingCheck() const { return m_everything; }
    // The four list checks in bit order: subject, family, folder list, folder images.
    QCheckBox* ListCheck(int index) const { return m_lists[index]; }
    QCheckBox* SubfoldersCheck() const { return m_subfolders; }
    QCheckBox* PresentThisCheck() const { return m_presentThis; }
    QCheckBox* PresentSubfoldersCheck() const { return m_presentSubfolders; }

    void accept() override;

private:
    void UpdateListChecks();

    std::uint32_t m_excludeFlags;
    std::uint32_t m_presentFlags;
    QCheckBox* m_everything;
    QCheckBox* m_lists[4];
    QCheckBox* m_subfolders;
    QCheckBox* m_presentThis;
    QCheckBox* m_presentSubfolders;
};
