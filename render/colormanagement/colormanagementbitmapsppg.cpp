/*
 * Lets the user pick the colour space of a job's images from a list of built-in spaces, profiles
 * and a line for loading a file. LoadFromDocument reads the job's present space and must run
 * before the dialog is built, since OnInitDialog lists and selects what it found. m_lines runs
 * parallel to the visible list, so one line number serves both. OnApply only records the choice in
 * the chosen fields and hands over to the sheet, while OnSetDefault writes straight to the shared
 * colour management settings.
 */
#include "render/colormanagement/colormanagementbitmapsppg.h"

#include "render/colormanagement/ellipsistext.h"
#include "render/colormanagement/profilelinecombo.h"
#include "render/colorprofilefiles.h"
#include "render/iccdescriptions.h"
#include "render/iccdocreader.h"
#include "render/renderlog.h"

#include "document/thedocument.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/colorspacenames.h"
#include "icm/profile.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <new>

namespace {

// A kind of 1 to kBuiltInCount is a built-in space and these negative values are the special
// cases. Kind 0 stands for no space at all, and in the list for separators and the load line.
constexpr std::int32_t kProfileKind = -2;
constexpr std::int32_t kNoneKind = -1;
constexpr std::int32_t kBuiltInCount = 9;

} // namespace

CColorManagementBitmapsPpg::CColorManagementBitmapsPpg(QWidget* parent)
    : CProfileListPage(parent)
{
    setWindowTitle(QStringLiteral("Bitmaps"));
}

void CColorManagementBitmapsPpg::LoadFromDocument(CTheDocument& document)
{
    // Everything is reset first, so a failed read leaves no trace of an earlier document: current
    // stays empty and chosenKind stays 0.
    changed = false;
    chosenKind = 0;
    chosenPath.clear();
    loadFailed = false;
    current = {};
    try {
        BitmapSpaceEntry entry;
        entry.kind = document.GetImageColorSpace(imageSet);
        if (entry.kind == kProfileKind) {
            iccDocReader reader(document, imageSet);
            iccReadDesc texts;
            // A negative result means failure. The entry is copied to current only after this
            // check, so a half-read profile never reaches the list.
            if (const int read = ReadIccProfile(reader, qyv::IccHostByteOrder, texts); read < 0) {
                qCWarning(lcRender) << "the job's colour profile cannot be read:" << read;
                loadFailed = true;
                return;
            }
            entry.texts = texts.Texts();
        }
        current = entry;
        // Until the page is shown and applied, the job keeps the space it has: the sheet gives
        // the default space only to a job that has none.
        chosenKind = current.kind;
    } catch (const std::bad_alloc&) {
        // Running out of memory is passed on rather than reported as an unreadable colour space.
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcRender) << "the job's colour space cannot be read:" << error.what();
        loadFailed = true;
    }
}

void CColorManagementBitmapsPpg::OnInitDialog()
{
    m_lines.clear();
    m_statusIcon = new QLabel(this);
    m_statusIcon->setObjectName(QStringLiteral("statusIcon"));
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_statusIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_setDefault = new QPushButton(QStringLiteral("Set Default"), this);
    m_setDefault->setObjectName(QStringLiteral("setDefault"));
    m_setDefault->setEnabled(false);
    connect(m_setDefault, &QPushButton::clicked, this, [this] { OnSetDefault(); });

    // Without the icon the status text moves left into its place.
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_statusIcon, 0, Qt::AlignTop);
    statusRow->addWidget(m_status, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_setDefault);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Color space of the job's images:"), this));
    column->addWidget(&List());
    column->addWidget(m_note);
    column->addWidget(m_path);
    column->addSpacing(fontMetrics().height());
    column->addLayout(statusRow);
    column->addLayout(buttonRow);
    column->addStretch(1);

    InsertLine(0, {kNoneKind, {}, {LoadStringResource(IDS_NO_COLOR_SPACE), {}, {}, {}}});
    for (std::int32_t space = 1; space <= kBuiltInCount; ++space)
        InsertLine(int(m_lines.size()), {space, {}, {StandardColorSpaceName(space), {}, {}, {}}});
    // An entry with all its defaults is drawn as a separator.
    InsertLine(int(m_lines.size()), {});
    if (current.kind == kProfileKind) {
        InsertLine(int(m_lines.size()), current);
        InsertLine(int(m_lines.size()), {});
    }
    // Profiles that cannot be read or do not fit are left out by AddProfile, so the closing
    // separator is added only if at least one line really came in.
    const std::size_t before = m_lines.size();
    for (const QString& name : EnumColorProfileNames(icm::kRgbData))
        AddProfile(int(m_lines.size()), name, false, false);
    if (m_lines.size() > before)
        InsertLine(int(m_lines.size()), {});
    InsertLine(int(m_lines.size()), {0, {}, {LoadStringResource(IDS_LOAD_PROFILE), {}, {}, {}}});

    // The line stays -1 when loading failed or the job has no space, and the status then tells
    // which of the two it was.
    int line = -1;
    if (!loadFailed && current.kind == kProfileKind) {
        // The profile kept in the job is the line after the built-in spaces and their separator.
        constexpr int kStoredLine = kBuiltInCount + 2;
        // The job's own profile is known by its empty path; profiles listed from files carry one.
        if (m_lines[kStoredLine].kind == kProfileKind && m_lines[kStoredLine].path.isEmpty())
            line = kStoredLine;
    } else if (!loadFailed && current.kind != 0) {
        for (int n = 0; n < int(m_lines.size()) && line < 0; ++n) {
            if (m_lines[std::size_t(n)].kind == current.kind)
                line = n;
        }
    }
    SetCurrentLine(line);
}

// Keeps m_lines and the visible list in step; adding to just one of them would shift every later
// line number. The text is taken before the entry is moved away. An entry without a description
// shows its path instead.
void CColorManagementBitmapsPpg::InsertLine(int position, BitmapSpaceEntry entry)
{
    const bool separator = entry.kind == 0 && entry.texts[0].isEmpty();
    const QString text = entry.texts[0].isEmpty() ? entry.path : entry.texts[0];
    m_lines.insert(m_lines.begin() + position, std::move(entry));
    List().InsertLine(position, text, separator);
}

// Returns the line the profile landed on, or the read result when the profile is refused, in which
// case the list is unchanged.
int CColorManagementBitmapsPpg::AddProfile(int position, const QString& path, bool skipClassCheck, bool lenient)
{
    std::vector<std::uint32_t> classes;
    // An empty class list is passed on when the check is skipped; the RGB requirement stays in
    // either case.
    if (!skipClassCheck)
        classes = {icm::kInputClass, icm::Signature("spac"), icm::kDisplayClass};
    ProfileTexts texts;
    const ProfileReadResult read = ReadProfileLine(path, std::move(classes), {icm::kRgbData}, lenient, texts);
    if (read != kProfileRead)
        return read;
    // The position may be adjusted here, so callers must use the returned line and not the one
    // they asked for.
    position = InsertPosition(position);
    InsertLine(position, {kProfileKind, path, texts});
    return position;
}

int CColorManagementBitmapsPpg::SelectLine(std::int32_t kind, const QString& path, bool skipClassCheck, bool lenient)
{
    // An empty path marks the profile stored in the job, which cannot be asked for this way.
    if (kind == kProfileKind && path.isEmpty())
        return kErrRefused;
    // Only profile lines have paths.
    if (kind == kProfileKind)
        return ChooseProfileLine(RelativeProfilePath(path), skipClassCheck, lenient);
    for (int line = 0; line < int(m_lines.size()); ++line) {
        if (m_lines[std::size_t(line)].kind == kind) {
            SetCurrentLine(line);
            return line;
        }
    }
    return kErrNotListed;
}

bool CColorManagementBitmapsPpg::OnApply()
{
    if (CurrentLine() >= 0) {
        const BitmapSpaceEntry& line = m_lines[std::size_t(CurrentLine())];
        chosenKind = line.kind;
        chosenPath = line.path;
        changed = line.kind == kProfileKind ? !line.path.isEmpty() : line.kind != current.kind;
    } else {
        chosenKind = 0;
        chosenPath.clear();
        changed = false;
    }
    return !sheetApply || sheetApply();
}

// Takes effect at once, without waiting for Apply, and leaves the job's own space alone.
void CColorManagementBitmapsPpg::OnSetDefault()
{
    if (CurrentLine() < 0)
        return;
    const BitmapSpaceEntry& line = m_lines[std::size_t(CurrentLine())];
    ColorManagementSettings& settings = GetColorManagementSettings();
    settings.BitmapSpace = line.kind;
    // A built-in default leaves the old file name in place, which is why SetDefaultEnabled
    // compares the kind as well as the file.
    if (line.kind == kProfileKind)
        settings.BitmapSpaceFile = line.path;
    // The line now equals the default, so the refresh disables the button and changes the status
    // text.
    ShowStatus();
}

bool CColorManagementBitmapsPpg::IsLoadLine(int line) const
{
    const BitmapSpaceEntry& entry = m_lines.at(std::size_t(line));
    // Separators share kind 0 with the load line, so the text has to tell them apart.
    return entry.kind == 0 && entry.texts[0] == LoadStringResource(IDS_LOAD_PROFILE);
}

int CColorManagementBitmapsPpg::ChooseFile(const QString& path)
{
    // A file picked by hand may be of any profile class, but must still hold RGB data.
    return SelectLine(kProfileKind, path, true, false);
}

unsigned CColorManagementBitmapsPpg::RefusedProfileString() const
{
    return IDS_INVALID_SOURCE_PROFILE;
}

void CColorManagementBitmapsPpg::OnCurrentLineChanged()
{
    QString note;
    if (CurrentLine() >= 0) {
        const BitmapSpaceEntry& line = m_lines[std::size_t(CurrentLine())];
        if (line.kind == kNoneKind)
            note = LoadStringResource(IDS_NO_COLOR_SPACE_NOTE);
        else if (line.kind == kProfileKind)
            note = line.texts[3];
        else
            note = LoadStringResource(IDS_BUILT_IN_COLOR_SPACE_NOTE);
    }
    SetNote(note);
    ShowStatus();
}

QString CColorManagementBitmapsPpg::LinePath(int line) const
{
    return m_lines.at(std::size_t(line)).path;
}

// The cases go from no selection, through the job's own profile, to lines that can be a default.
// For the last, the button's state decides the text, so the two cannot disagree.
QString CColorManagementBitmapsPpg::StatusText() const
{
    if (CurrentLine() < 0)
        return LoadStringResource(loadFailed ? IDS_COLOR_SPACE_LOAD_ERROR : IDS_COLOR_SPACE_NOT_SET);
    const BitmapSpaceEntry& line = m_lines[std::size_t(CurrentLine())];
    if (line.kind == kProfileKind && line.path.isEmpty())
        return LoadStringResource(IDS_PROFILE_STORED_IN_JOB);
    return LoadStringResource(SetDefaultEnabled() ? IDS_MAKE_DEFAULT_COLOR_SPACE : IDS_DEFAULT_COLOR_SPACE);
}

bool CColorManagementBitmapsPpg::StatusIconShown() const
{
    return CurrentLine() < 0;
}

bool CColorManagementBitmapsPpg::SetDefaultEnabled() const
{
    if (CurrentLine() < 0)
        return false;
    const BitmapSpaceEntry& line = m_lines[std::size_t(CurrentLine())];
    const ColorManagementSettings& settings = GetColorManagementSettings();
    // A profile stored in the job has no file the settings could name, so it cannot become the
    // default. A profile with a path is the present default only if both kind and file match.
    if (line.kind == kProfileKind)
        return !line.path.isEmpty() && !(settings.BitmapSpace == kProfileKind && settings.BitmapSpaceFile == line.path);
    return line.kind != settings.BitmapSpace;
}

// Icon, text and button are all worked out afresh from the current line and the shared settings,
// so this must run after either of them changes.
void CColorManagementBitmapsPpg::ShowStatus()
{
    m_statusIcon->setVisible(StatusIconShown());
    m_status->setText(StatusText());
    m_setDefault->setEnabled(SetDefaultEnabled());
}
