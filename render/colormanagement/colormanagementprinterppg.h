#pragma once

#include "render/colormanagement/profilelistpage.h"
#include "render/colormanagement/profileread.h"

#include "document/printsettings/printsettings.h"

#include <QString>

#include <functional>
#include <vector>

class QLabel;

// One line of the printer page's list. A separator has neither path nor description; the
// "Load..." line has no path and the description "Load...".
struct PrinterProfileEntry {
    QString path;
    ProfileTexts texts;
};

// The page that picks the profile output of one kind is converted to: for a printer the
// profiles its queue names, for any other output every installed profile, and any file the
// user loads.
class CColorManagementPrinterPpg : public CProfileListPage {
public:
    explicit CColorManagementPrinterPpg(QWidget* parent = nullptr);

    // Set before the page is shown: what it offers profiles for and the profile shown as
    // chosen.
    void SetPrinter(PrintOutputKind outputKind, const QString& deviceName, const QString& profile);

    // Keeps the user's choice. Alone the page must give its caller a usable profile, so it
    // refuses to close without one; inside the sheet, the sheet weighs it against the other
    // pages' choices before refusing.
    bool OnApply() override;
    // The profile: as set, and after Apply the one chosen.
    const QString& GetProfile() const { return m_profile; }

    // The colour-management sheet's own apply, which the page hands its Apply to.
    std::function<bool()> sheetApply;

    // Adds a line for the profile file at the position (-1: before "Load..."): the line, or a
    // ProfileReadResult. A strict call takes only printer, colour-space and display profiles
    // unless the class check is skipped; a lenient one takes any file.
    int AddProfile(int position, const QString& path, bool skipClassCheck, bool lenient) override;
    // Chooses the line of the profile, adding it when the list has none: the line, -1 for an
    // empty path, or a ProfileReadResult.
    int SelectProfile(const QString& path, bool skipClassCheck, bool lenient);

    const std::vector<PrinterProfileEntry>& Lines() const { return m_lines; }
    QString HeadingText() const;
    QString InformationText() const;

protected:
    void OnInitDialog() override;
    bool IsLoadLine(int line) const override;
    int ChooseFile(const QString& path) override;
    unsigned RefusedProfileString() const override;
    void OnCurrentLineChanged() override;
    QString LinePath(int line) const override;

private:
    void InsertLine(int position, PrinterProfileEntry entry);
    QStringList CandidateProfiles() const;

    QString m_profile;
    PrintOutputKind m_outputKind = PrintOutputKind::Printer;
    bool m_kindSet = false;
    QString m_deviceName;
    std::vector<PrinterProfileEntry> m_lines;
    QLabel* m_heading = nullptr;
    QLabel* m_information = nullptr;
};
