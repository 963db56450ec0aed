#include "document/details/detailsimport.h"

#include "document/details/detailnames.h"
#include "document/details/detailvalue.h"
#include "document/details/importimage.h"
#include "document/details/importtextfile.h"
#include "document/details/importednameplace.h"
#include "document/details/mergedetailvalues.h"
#include "document/entityevents.h"
#include "document/groupnames/groupnames.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/newimagedata.h"
#include "document/thedocument.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/busyapp.h"


#include <algorithm>

namespace {

const QString kKeyMatch = QStringLiteral("{key}");
constexpr std::int32_t kGroupImages = -1;

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

DetailsImport::DetailsImport(CTheDocument& document, const DetailsImportSettings& settings,
                             const QString& importFolder)
    : m_document(document)
    , m_settings(settings)
    , m_importFolder(importFolder)
    , m_fields(document.GetSubjectDetailFields())
{
}

std::optional<int> DetailsImport::UnreachedColumn(const QStringList& lines) const
{
    const int farthest = FarthestNameColumn(m_settings, m_fields);
    bool anyLine = false;
    for (qsizetype n = m_settings.SkipFirstLine ? 1 : 0; n < lines.size(); ++n) {
        if (WithoutTrailingSpace(lines.at(n)).isEmpty())
            continue;
        if (ImportLineReaches(lines.at(n), farthest, m_settings))
            return std::nullopt;
        anyLine = true;
    }
    return anyLine ? std::optional<int>(farthest) : std::nullopt;
}

void DetailsImport::Run(const QStringList& lines, std::optional<CBusyApp>& busy)
{
    BuildIndexes();
    m_document.Fire<FolderMultipleBeginEvent>();
    m_document.Fire<ItemMultipleBeginEvent>();
    try {
        ReadLines(lines, busy);
        BuildGroupPages();
    } catch (...) {
        // The views wait for the end of the batch whatever became of it.
        m_document.Fire<FolderMultipleEndEvent>();
        m_document.Fire<ItemMultipleEndEvent>();
        throw;
    }
    m_document.Fire<FolderMultipleEndEvent>();
    m_document.Fire<ItemMultipleEndEvent>();
}

void DetailsImport::BuildIndexes()
{
    const QString& unique = m_settings.ItemUniqueField;
    if (unique == kKeyMatch) {
        m_matching = Matching::Key;
    } else if (!unique.isEmpty() && m_fields.ContainsName(unique)) {
        m_matching = Matching::Field;
        m_matchField = m_fields.GetByName(unique).Id;
    }
    if (m_matching != Matching::None) {
        for (const CObjectID& subject : m_document.GetSubjects()) {
            const QString text = m_matching == Matching::Key
                ? m_document.GetSubjectKey(subject)
                : DetailValueToText(m_document.GetSubjectDetailValue(subject, m_matchField));
            if (!text.isEmpty())
                m_subjects.Add(text, subject);
        }
    }
    for (const CObjectID& folder : m_document.GetFolders()) {
        const QString name = m_document.GetFolderName(folder);
        if (!name.isEmpty())
            m_folders.Add(name, folder);
    }
    for (const CObjectID& family : m_document.GetFamiliesInSet(CObjectID())) {
        const QString name = m_document.GetFamilyName(family);
        if (name.isEmpty())
            continue;
        m_families.Add(name, family);
        m_familyMembers[family] = m_document.GetFamilyMembers(family).size();
    }
}

void DetailsImport::ReadLines(const QStringList& lines, std::optional<CBusyApp>& busy)
{
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n == 0 && m_settings.SkipFirstLine)
            continue;
        const QString line = WithoutTrailingSpace(lines.at(n));
        if (line.isEmpty())
            continue;
        if (!ImportLine(line, busy))
            return;
        PumpImportEvents();
    }
}

DetailsImport::RowKind DetailsImport::KindOf(const DetailImportRow& row) const
{
    const QString name = (GetLastName(m_fields, row.Values) + GetFirstName(m_fields, row.Values)).toLower();
    if (name == u"[board]" || name == u"folder" || name == u"slate" || name == u"99")
        return RowKind::Board;
    if (name == u"[family]" || name == u"family")
        return RowKind::Family;
    if (name == u"[miscellaneous]" || name == u"blink")
        return RowKind::Miscellaneous;
    if (name == u"[group]" || name == u"group")
        return RowKind::Group;
    return RowKind::Subject;
}

bool DetailsImport::ImportLine(const QString& line, std::optional<CBusyApp>& busy)
{
    const DetailImportRow row = m_settings.FileType == 0 ? ParseFixedImportLine(line, m_settings, m_fields)
                                                         : ParseDelimitedImportLine(line, m_settings, m_fields);
    const RowKind kind = KindOf(row);
    const bool namedGroupFolder = m_settings.FormGroupNamed && !IsBlank(row.GroupFolder);
    const QString groupFolder = namedGroupFolder ? row.GroupFolder : row.Folder;

    CObjectID folder;
    CObjectID extraFolder;
    if (kind == RowKind::Board || kind == RowKind::Subject || kind == RowKind::Group) {
        if (!IsBlank(row.Folder))
            folder = FolderNamed(row.Folder);
        else if (!IsBlank(row.ExtraFolder))
            extraFolder = FolderNamed(row.ExtraFolder);
    }
    // The folder of the folder text; a group folder in force only decides where the
    // subject's name goes.
    const CObjectID homeFolder = folder;
    if (namedGroupFolder && m_folders.First(row.GroupFolder).isEmpty())
        MakeFolder(row.GroupFolder);
    if ((kind == RowKind::Family || kind == RowKind::Subject) && !IsBlank(row.Family))
        FamilyNamed(row.Family);

    CObjectID subject;
    if (kind == RowKind::Subject)
        subject = ImportSubject(row, homeFolder, namedGroupFolder);
    if (m_settings.FormGroup != 0 && !subject.isEmpty() && !IsBlank(groupFolder))
        m_groups[groupFolder].names.push_back({row.GroupRow, row.GroupPosition, subject});
    if (m_settings.FormGroupRowNames && !IsBlank(row.GroupRowName) && !IsBlank(groupFolder))
        m_groups[groupFolder].rowTitles[row.GroupRow] = row.GroupRowName;
    if (kind == RowKind::Subject) {
        if (!subject.isEmpty() && !extraFolder.isEmpty())
            m_document.AddSubjectFolder(subject, extraFolder);
        return true;
    }
    if (kind == RowKind::Group && !IsBlank(groupFolder) && !IsBlank(row.Image))
        return AddGroupImage(row, groupFolder, busy);
    return true;
}

CObjectID DetailsImport::MakeFolder(const QString& name)
{
    const CObjectID folder = m_document.CreateFolder(CObjectID(), name, DetailValues());
    m_folders.Add(name, folder);
    m_groups.try_emplace(name);
    return folder;
}

CObjectID DetailsImport::FolderNamed(const QString& name)
{
    switch (m_folders.Count(name)) {
    case 0:
        return MakeFolder(name);
    case 1:
        return m_folders.First(name);
    default:
        return CObjectID();
    }
}

CObjectID DetailsImport::FamilyNamed(const QString& name)
{
    switch (m_families.Count(name)) {
    case 0: {
        const CObjectID family = m_document.CreateFamily(CObjectID(), CObjectID(), name, DetailValues());
        m_families.Add(name, family);
        return family;
    }
    case 1:
        return m_families.First(name);
    default:
        return CObjectID();
    }
}

CObjectID DetailsImport::ImportSubject(const DetailImportRow& row, const CObjectID& folder, bool groupFolderInForce)
{
    const std::vector<CObjectID> found
        = m_matching != Matching::None && !IsBlank(row.Match) ? m_subjects.Walk(row.Match) : std::vector<CObjectID>();
    if (found.empty()) {
        const CObjectID home = m_folders.Count(row.Folder) == 1 ? folder : CObjectID();
        const CObjectID subject = m_document.CreateSubject(home, row.Label, row.Values);
        if (!IsBlank(row.Folder)) {
            for (const CObjectID& member : m_folders.Walk(row.Folder))
                if (member != home)
                    m_document.AddSubjectFolder(subject, member);
        }
        if (!IsBlank(row.Family)) {
            for (const CObjectID& family : m_families.Walk(row.Family))
                m_document.AddFamilyMember(family, subject);
        }
        // Later lines with the same value find this subject; every key is a subject's own.
        if (m_matching != Matching::Key && !IsBlank(row.Match))
            m_subjects.Add(row.Match, subject);
        return subject;
    }
    if (groupFolderInForce)
        return found.front();
    for (const CObjectID& subject : found)
        UpdateSubject(subject, row, folder);
    return found.size() == 1 ? found.front() : CObjectID();
}

void DetailsImport::UpdateSubject(const CObjectID& subject, const DetailImportRow& row, const CObjectID& folder)
{
    const std::int32_t mode = m_settings.Different;
    const bool moves = mode == kReplaceAllDetails || mode == kUpdateDetails;
    if (moves && !folder.isEmpty()) {
        const CObjectID old = m_document.GetSubjectHomeFolder(subject);
        if (old != folder) {
            if (!old.isEmpty())
                m_document.RemoveSubjectFolder(subject, old);
            m_document.AddSubjectFolder(subject, folder);
            m_document.SetSubjectHomeFolder(subject, folder);
        }
    }
    DetailValues values = m_document.GetSubjectDetails(subject);
    if (MergeDetailValues(mode, m_fields, values, row.Values))
        m_document.SetSubjectDetails(subject, values);
    if (!IsBlank(row.Family) && mode != kLeaveExistingDetails)
        AddToFamilies(subject, row.Family);
    if (m_settings.FieldLabel.IsSet()) {
        QString label = m_document.GetSubjectLabel(subject);
        if (MergeDetailText(mode, label, row.Label))
            m_document.SetSubjectLabels(subject, label);
    }
}

void DetailsImport::AddToFamilies(const CObjectID& subject, const QString& family)
{
    for (const CObjectID& each : m_families.Walk(family)) {
        // Filling blanks leaves a family that already had members as it was.
        const auto before = m_familyMembers.find(each);
        if (m_settings.Different == kFillBlankDetails && before != m_familyMembers.end() && before->second > 0)
            continue;
        m_document.AddFamilyMember(each, subject);
    }
}

bool DetailsImport::AddGroupImage(const DetailImportRow& row, const QString& groupFolder, std::optional<CBusyApp>& busy)
{
    const ImageIdList matches = m_document.FindImageByName(row.Image, kGroupImages);
    CObjectID image;
    if (matches.size() == 1) {
        image = matches.front();
    } else if (matches.empty()) {
        const ImportImageResult loaded = LoadImportImage(m_document, m_importFolder, row.Image, m_ignoreAll, busy);
        switch (loaded.Outcome) {
        case ImportImageOutcome::Abort:
            return false;
        case ImportImageOutcome::IgnoreAll:
            m_ignoreAll = true;
            break;
        case ImportImageOutcome::Ignore:
            break;
        case ImportImageOutcome::Loaded: {
            NewImageData data;
            data.Bitmap = loaded.Image;
            data.FilePath = loaded.Path;
            image = m_document.InsertImage(kGroupImages, -1, data, 0, ImageColorSettings());
            break;
        }
        }
    }
    if (!image.isEmpty())
        m_groups[groupFolder].images.push_back(image);
    return true;
}

void DetailsImport::BuildGroupPages()
{
    for (const auto& [name, entry] : m_groups) {
        if (entry.IsEmpty())
            continue;
        const CObjectID folder = m_folders.First(name);
        if (folder.isEmpty())
            continue;
        const CObjectID group = m_document.HasFolderGroup(folder)
            ? m_document.GetFolderGroup(folder)
            : m_document.AddGroup(folder, GroupInfo(), CGroupVersions(), CGroupCopies(), CGroupImages());
        if (!entry.images.empty() && m_document.GetGroupImages(group).IsEmpty()) {
            CGroupImages images;
            for (const CObjectID& image : entry.images)
                images.Append(CGroupImages::IMAGE(image));
            m_document.SetGroupImages(group, images);
        }
        if (m_settings.FormGroup != 0)
            BuildGroupNames(folder, group, entry);
    }
}

void DetailsImport::BuildGroupNames(const CObjectID& folder, const CObjectID& group, const GroupEntry& entry)
{
    CGroupNames names;
    std::vector<const GroupPlacement*> unplaced;
    for (const GroupPlacement& placement : entry.names) {
        if (placement.row == 0 || placement.position == 0) {
            unplaced.push_back(&placement);
            continue;
        }
        if (!IsImportedNamePlace(placement.row, placement.position))
            continue;
        PlaceImportedName(names, placement.row, placement.position, placement.subject);
        if (m_document.GetSubjectHomeFolder(placement.subject) != folder
            && !m_document.IsSubjectInFolder(placement.subject, folder))
            m_document.AddSubjectFolder(placement.subject, folder);
    }
    if (names.GetRowCount() > 0 && !unplaced.empty()) {
        const std::int32_t noRow = names.AddRow(LoadStringResource(IDS_NO_ROW), 0);
        for (const GroupPlacement* placement : unplaced)
            names.AddName(noRow, CGroupNames::NAME(placement->subject, QString(), QString()));
    }
    for (const auto& [row, title] : entry.rowTitles) {
        // A title for a row no placement made has no row to go to.
        if (IsImportedNamePlace(row, 1) && row <= names.GetRowCount())
            names.SetRowTitle(names.GetRowCount() - row, title);
    }
    m_document.SetGroupNames(group, names);
}
