#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The kinds of columns that the details data pages can show besides the detail fields. The
// numbers are what the options record keeps for the user's column layout.
enum class DataColumnKind : std::int32_t {
    Folder = 1,
    Image = 2,
    Key = 3,
    UniqueField = 4,
    FirstNameField = 5,
    LastNameField = 6,
    MiddleNameField = 7,
    EmailField = 8,
    HeightField = 9,
    CommonFields = 10,
    JobSpecificFields = 11,
    Label = 12,
    FamilySortOrder = 13,
    PaperOrders = 14,
    PaperPaid = 15,
    PaperComment = 16,
    DownloadedPreOrders = 17,
    DownloadedTarvellOrders = 18,
    SortField = 19,
    Tags = 20,
    CreatedAt = 21,
    CreatedBy = 22,
};

// How the details-columns dialog lists a kind: the entry's text and tool tip, and its font.
struct DataColumnDescriptor {
    QString name;
    QString description;
    bool bold = false;
    bool italic = false;
};

// Every kind with its descriptor, in kind order. The same map for every caller.
const std::map<DataColumnKind, DataColumnDescriptor>& DataColumnDescriptors();

// The note beneath the list of the details-columns dialog: the kinds marked with a star
// appear only where the job defines that special field.
inline constexpr QStringView kDataColumnsSpecialFieldNote = u"* special field, if defined";

// One entry of a column layout: a kind and whether the pages show it.
struct DataColumn {
    DataColumnKind kind;
    bool shown;

    friend bool operator==(const DataColumn&, const DataColumn&) = default;
};

// The layout the options record starts from, in display order. The paper-order and
// downloaded-order kinds are not part of it.
const std::vector<DataColumn>& DefaultDataColumns();

// The three details data pages that carry built-in columns.
enum class DetailsDataPage { Families, Folders, Subjects };

// A built-in column of the details data pages: the key of the column in a page's column map
// (a tab and a lower-case word, so that it never equals a detail field's id), the kind it
// shows (none for the entity's own name, which is always present), and the pages that have it.
struct BuiltInDataColumn {
    QStringView identifier;
    std::optional<DataColumnKind> kind;
    bool onFamilies;
    bool onFolders;
    bool onSubjects;
};

// Every built-in column, in the order the pages set them up.
const std::array<BuiltInDataColumn, 14>& BuiltInDataColumns();

// The identifiers of the built-in columns of one page, in the order above.
QStringList BuiltInDataColumnIdentifiers(DetailsDataPage page);

// The identifier of the built-in column that shows the kind; empty for the kinds that stand
// for detail fields and have none.
QStringView DataColumnIdentifier(DataColumnKind kind);
