#pragma once

#include "document/printsettings/printsettings.h"
#include "print/setup/printsetupentry.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class CMenuList;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One place to decide where printing goes, kept apart from printing itself.
// Queues and plug-ins share one list because to the user both are printers. The dialog edits a
// copy of the print settings and writes it only at OK; a plug-in's own settings are not ours to
// hold back, so what its properties dialog saved stays whatever the answer here.
class CPrintSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 180;
    static constexpr int IDC_PRINTER = 2401;
    static constexpr int IDC_JOB_FILE = 2402;
    static constexpr int IDC_BITMAP = 2439;
    static constexpr int IDC_PDF = 2456;
    static constexpr int IDC_DESTINATION = 2403;
    static constexpr int IDC_PROPERTIES = 2404;
    static constexpr int IDC_PAPER_BEST = 2406;
    static constexpr int IDC_CUSTOM_ONLY = 2407;
    static constexpr int IDC_TO_FILE = 2408;
    static constexpr int IDC_FILE_PER_PAGE = 2409;
    static constexpr int IDC_ALIGN = 2410;
    static constexpr int IDC_FORMAT_TEXT = 2413;
    static constexpr int IDC_PREFIX = 2414;
    static constexpr int IDC_EXTENSION = 2415;
    static constexpr int IDC_SEPARATE_PAGES = 2438;
    static constexpr int IDC_BITMAP_SETUP = 2440;
    static constexpr int IDC_MIRROR = 2457;
    static constexpr int IDC_BACKPRINT = 2458;
    static constexpr int IDC_PAPER_CUT = 3203;
    static constexpr int IDC_CUT_MARKS = 3204;
    static constexpr int IDC_NUMBER_KIND = 3205;
    static constexpr int IDC_PAPER_DEFAULT = 3206;
    static constexpr int IDC_DPI = 3212;
    static constexpr int IDC_PROFILE_CHOOSE = 3282;
    static constexpr int IDC_PROFILE = 3312;
    static constexpr int IDC_COPY_FILES = 3473;
    static constexpr int IDC_CUTTER_INFO = 3753;
    static constexpr int IDC_CUTTER_SETUP = 3754;

    // The output choices, the values of the first radio group.
    enum OutputChoice { kJobFile = 0, kPrinter = 1, kBitmap = 2, kPdf = 3 };

    explicit CPrintSetupDlg(QWidget* parent);

    int DoModal();

    // The output kind OK would store; none for the printer choice without a line.
    std::optional<PrintOutputKind> EffectiveKind() const;
    // The entry of the chosen line; null when none is chosen.
    PrintSetupEntry* SelectedEntry() const;

    void accept() override;

    void OnProperties();
    void OnBitmapSetup();
    void OnChooseProfile();
    void OnCutterSetup();

private:
    void BuildLayout();
    void FillDestinations();
    void AddDestination(std::unique_ptr<PrintSetupEntry> entry, const QString& text);
    void LoadFromSettings();
    void OnDestinationChanged();
    void ApplyEnabling();
    void EnableFileControls();
    void EnableCustomSizesOnly();
    void RefreshProfile();
    void OnFileToggled(QCheckBox* changed);
    int OutputChoiceValue() const;
    QString* DialogProfileOfChoice();

    QButtonGroup* m_output;
    QComboBox* m_destinations;
    QPushButton* m_properties;
    QLineEdit* m_profile;
    QPushButton* m_chooseProfile;
    QCheckBox* m_toFile;
    QCheckBox* m_filePerPage;
    QCheckBox* m_separatePages;
    QButtonGroup* m_paper;
    QCheckBox* m_customOnly;
    QComboBox* m_align;
    QCheckBox* m_cutMarks;
    QCheckBox* m_copyFiles;
    QLineEdit* m_prefix;
    QLineEdit* m_extension;
    CMenuList* m_numberKind;
    QLabel* m_formatText;
    QCheckBox* m_cutterInfo;
    QPushButton* m_cutterSetup;
    QCheckBox* m_mirror;
    QLineEdit* m_backprint;
    QComboBox* m_dpi;
    QPushButton* m_bitmapSetup;

    // The lines' entries; a line's data is its entry's index here, as the list sorts its lines.
    std::vector<std::unique_ptr<PrintSetupEntry>> m_entries;
    bool m_colorManagement = false;
    bool m_copyFilesShown = false;
    // While a PDF file is chosen the extension box shows "pdf", which every PDF file ends in,
    // and the extension of the other outputs waits here.
    bool m_showingPdfExtension = false;
    QString m_otherExtension;
    QString m_profileJobFile;
    QString m_profileBitmap;
    QString m_profilePdf;
};
