/*
 * Keeps the profiles in m_lines in step with the combo box, so that one index serves both.
 * SetPrinter stores the output and its profile, the first showing builds the list from them, and
 * OnApply turns the current line back into a path. Profiles enter through AddProfile, which reads
 * the file before InsertLine adds it to both lists. Strictness varies with the source: candidates
 * are checked for their class, a file the user loads may be of any class, and the profile already
 * set is taken leniently.
 */
#include "render/colormanagement/colormanagementprinterppg.h"

#include "render/colormanagement/ellipsistext.h"
#include "render/colormanagement/profilelinecombo.h"
#include "render/colorprofilefiles.h"

#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "icm/profile.h"
#include "printing/queueprofile.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CColorManagementPrinterPpg::CColorManagementPrinterPpg(QWidget* parent)
    : CProfileListPage(parent)
{
    setWindowTitle(QStringLiteral("Printer"));
}

void CColorManagementPrinterPpg::SetPrinter(PrintOutputKind outputKind, const QString& deviceName, const QString& profile)
{
    m_outputKind = outputKind;
    // The output kind starts as Printer, so this flag is what tells a printer that was set from a
    // page not given one yet; until then both texts are empty.
    m_kindSet = true;
    m_deviceName = deviceName;
    m_profile = profile;
}

QString CColorManagementPrinterPpg::HeadingText() const
{
    if (!m_kindSet)
        return {};
    switch (m_outputKind) {
    case PrintOutputKind::Printer:
    case PrintOutputKind::PrinterPlugIn:
        return FormatInserts(LoadStringResource(IDS_PRINTING_TO), {m_deviceName});
    case PrintOutputKind::PrintJobFile: return LoadStringResource(IDS_PRINTING_TO_JOB_FILE);
    case PrintOutputKind::BitmapFile: return LoadStringResource(IDS_PRINTING_TO_BITMAP);
    case PrintOutputKind::PdfFile: break;
    }
    return {};
}

QString CColorManagementPrinterPpg::InformationText() const
{
    if (!m_kindSet)
        return {};
    switch (m_outputKind) {
    case PrintOutputKind::Printer:
    case PrintOutputKind::PrinterPlugIn: return LoadStringResource(IDS_SELECT_PRINTER_PROFILE);
    case PrintOutputKind::PrintJobFile: return LoadStringResource(IDS_JOB_FILE_PROFILE_NOTE);
    case PrintOutputKind::BitmapFile: return LoadStringResource(IDS_SELECT_BITMAP_PROFILE);
    case PrintOutputKind::PdfFile: break;
    }
    return {};
}

void CColorManagementPrinterPpg::OnInitDialog()
{
    m_lines.clear();
    // The heading's rule runs from just after its text to the page's right edge.
    m_heading = new QLabel(HeadingText() + QStringLiteral("  "), this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setTextFormat(Qt::PlainText);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(m_heading);
    headingRow->addWidget(rule, 1);

    m_information = new QLabel(InformationText(), this);
    m_information->setObjectName(QStringLiteral("information"));
    m_information->setTextFormat(Qt::PlainText);
    m_information->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addLayout(headingRow);
    column->addWidget(&List());
    column->addWidget(m_note);
    column->addWidget(m_path);
    column->addSpacing(fontMetrics().height());
    column->addWidget(m_information);
    column->addStretch(1);

    {
        const CWaitCursor wait;
        // The result is ignored: a candidate that is refused just gets no line. The "Load..." line
        // does not exist yet, so the end is given as the position instead of -1.
        for (const QString& candidate : CandidateProfiles())
            AddProfile(int(m_lines.size()), candidate, false, false);
    }
    if (!m_lines.empty())
        InsertLine(int(m_lines.size()), {});
    InsertLine(int(m_lines.size()), {QString(), {LoadStringResource(IDS_LOAD_PROFILE), {}, {}, {}}});
    // Comes after the list is filled, since the search may add a line to it. An empty or failing
    // profile leaves no line chosen, which OnApply reads as no profile.
    if (SelectProfile(m_profile, false, true) < 0)
        SetCurrentLine(-1);
}

QStringList CColorManagementPrinterPpg::CandidateProfiles() const
{
    // Plug-ins count with the file outputs here.
    if (m_outputKind != PrintOutputKind::Printer)
        return EnumColorProfileNames(0);
    // The profiles a printer is associated with are those its queue's driver names; without a
    // printer chosen there is no queue to ask.
    QStringList names;
    if (m_deviceName.isEmpty())
        return names;
    if (const QString profile = printing::GetQueueColorProfile(m_deviceName); !profile.isEmpty())
        AddIcmProfileName(profile, names);
    return names;
}

void CColorManagementPrinterPpg::InsertLine(int position, PrinterProfileEntry entry)
{
    // Taken before the entry is moved away. A profile without a description shows its path; with
    // neither, the empty text marks the separator.
    const QString text = entry.texts[0].isEmpty() ? entry.path : entry.texts[0];
    m_lines.insert(m_lines.begin() + position, std::move(entry));
    List().InsertLine(position, text, text.isEmpty());
}

int CColorManagementPrinterPpg::AddProfile(int position, const QString& path, bool skipClassCheck, bool lenient)
{
    // Left empty when the check is skipped, so that the reader has no class to insist on.
    std::vector<std::uint32_t> classes;
    if (!skipClassCheck)
        classes = {icm::kOutputClass, icm::Signature("spac"), icm::kDisplayClass};
    ProfileTexts texts;
    const ProfileReadResult read = ReadProfileLine(path, std::move(classes), {}, lenient, texts);
    if (read != kProfileRead)
        return read;
    position = InsertPosition(position);
    InsertLine(position, {path, texts});
    return position;
}

int CColorManagementPrinterPpg::SelectProfile(const QString& path, bool skipClassCheck, bool lenient)
{
    if (path.isEmpty())
        return -1;
    return ChooseProfileLine(RelativeProfilePath(path), skipClassCheck, lenient);
}

bool CColorManagementPrinterPpg::OnApply()
{
    // A page not shown yet has no list to choose from, and reading its current line would lose the
    // profile SetPrinter stored. The separator and "Load..." have an empty path, so they count as
    // no choice.
    if (HasWindow())
        m_profile = CurrentLine() < 0 ? QString() : m_lines[std::size_t(CurrentLine())].path;
    if (sheetApply)
        return sheetApply();
    if (!m_profile.isEmpty())
        return true;
    ShowMessage(LoadStringResource(IDS_PRINTER_PROFILE_REQUIRED), QMessageBox::Warning, QMessageBox::Ok, this);
    return false;
}

bool CColorManagementPrinterPpg::IsLoadLine(int line) const
{
    const PrinterProfileEntry& entry = m_lines.at(std::size_t(line));
    // The separator has an empty path too, so the description has to tell them apart.
    return entry.path.isEmpty() && entry.texts[0] == LoadStringResource(IDS_LOAD_PROFILE);
}

int CColorManagementPrinterPpg::ChooseFile(const QString& path)
{
    return SelectProfile(path, true, false);
}

unsigned CColorManagementPrinterPpg::RefusedProfileString() const
{
    return IDS_INVALID_PRINTER_PROFILE;
}

void CColorManagementPrinterPpg::OnCurrentLineChanged()
{
    SetNote(CurrentLine() < 0 ? QString() : m_lines[std::size_t(CurrentLine())].texts[3]);
}

QString CColorManagementPrinterPpg::LinePath(int line) const
{
    return m_lines.at(std::size_t(line)).path;
}
