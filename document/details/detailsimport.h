#pragma once

#include "document/details/detailimportrow.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsimportsettings.h"
#include "document/details/importnameindex.h"
#include "foundation/archive/objectid.h"
#include "foundation/text/nocaseorder.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class CBusyApp;
class CTheDocument;

// One run of the details import over the lines of a file: finds or creates the subjects,
// their folders and families, merges their values and labels, and builds the group pages
// the lines ask for. Everything goes through the document, so both back ends behave alike.
class DetailsImport {
public:
    DetailsImport(CTheDocument& document, const DetailsImportSettings& settings, const QString& importFolder);

    // The farthest of the columns naming a line's subject, when no line of the file reaches it:
    // the file is then of another shape than the setup says (another delimiter, fewer
    // columns), and importing it would only make subjects without names. Short lines in a
    // file that has the columns are read as usual, their missing fields empty.
    std::optional<int> UnreachedColumn(const QStringList& lines) const;

    // The folder and subject batches are bracketed by their begin and end events, also when
    // a document operation throws (the exception then passes on).
    void Run(const QStringList& lines, std::optional<CBusyApp>& busy);

private:
    enum class RowKind { Board, Family, Miscellaneous, Group, Subject };
    enum class Matching { None, Key, Field };

    struct GroupPlacement {
        std::int32_t row;
        std::int32_t position;
        CObjectID subject;
    };

    // What the lines gave for one folder's group page.
    struct GroupEntry {
        std::vector<CObjectID> images;
        std::map<std::int32_t, QString> rowTitles;
        std::vector<GroupPlacement> names;
        bool IsEmpty() const { return images.empty() && rowTitles.empty() && names.empty(); }
    };

    void BuildIndexes();
    void ReadLines(const QStringList& lines, std::optional<CBusyApp>& busy);
    // False when the user stopped the reading.
    bool ImportLine(const QString& line, std::optional<CBusyApp>& busy);
    RowKind KindOf(const DetailImportRow& row) const;
    // The one folder of the name, made when there is none; empty when several have it.
    CObjectID FolderNamed(const QString& name);
    CObjectID MakeFolder(const QString& name);
    CObjectID FamilyNamed(const QString& name);
    CObjectID ImportSubject(const DetailImportRow& row, const CObjectID& folder, bool groupFolderInForce);
    void UpdateSubject(const CObjectID& subject, const DetailImportRow& row, const CObjectID& folder);
    void AddToFamilies(const CObjectID& subject, const QString& family);
    // False when the user stopped the reading.
    bool AddGroupImage(const DetailImportRow& row, const QString& groupFolder, std::optional<CBusyApp>& busy);
    void BuildGroupPages();
    void BuildGroupNames(const CObjectID& folder, const CObjectID& group, const GroupEntry& entry);

    CTheDocument& m_document;
    const DetailsImportSettings& m_settings;
    const QString m_importFolder;
    const DetailFields m_fields;
    Matching m_matching = Matching::None;
    CObjectID m_matchField;
    ImportNameIndex m_subjects;
    ImportNameIndex m_folders;
    ImportNameIndex m_families;
    // The members each family had before the import.
    std::map<CObjectID, std::size_t> m_familyMembers;
    std::map<QString, GroupEntry, NoCaseTextLess> m_groups;
    bool m_ignoreAll = false;
};
