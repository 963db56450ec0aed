#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <memory>

class DatabaseManager;
class LookupSubjectQuery;
struct LookupSubjectRow;

// The text id of a job object, as the lookup's signals and slots carry it.
using db_id_t = QString;

// One subject found, with its texts twice: as stored, and as rich text for the table, the
// matched part highlighted.
struct SubjectLookupRow {
    std::int32_t Matched = 0;
    db_id_t SubjectID;
    db_id_t JobID;
    db_id_t FolderID;
    struct Texts {
        QString SubjectKey;
        QString Unique;
        QString Name;
        QString LastName;
        QString FirstName;
        QString FolderName;
    };
    Texts plain;
    Texts display;
};

// The subjects that one running search of the document finds, one result per fetchMore,
// merged into the rows already shown: a row that comes back is updated in place, a row the
// search passes by is removed, so the list does not flicker while the user types.
class SubjectLookupModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColumnId, ColumnMatched, ColumnJob, ColumnFolder, ColumnKey, FixedColumnCount };
    enum ExtraColumn { ExtraUnique = 0, ExtraName = 1 };

    SubjectLookupModel(QSharedPointer<DatabaseManager> databaseManager, QObject* parent = nullptr);
    ~SubjectLookupModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The column of an extra column, -1 when it is not shown.
    int extraColumn(ExtraColumn extra) const;
    const SubjectLookupRow& row(int row) const { return rows.at(row); }

public slots:
    void clear();
    void reset(db_id_t job_id, QString find, db_id_t folder_id);
    void reset(db_id_t job_id, QString find);
    void reset(QString find);

private:
    void setExtraColumn(ExtraColumn extra, bool present, int place);
    SubjectLookupRow makeRow(const LookupSubjectRow& found) const;

    QSharedPointer<DatabaseManager> databaseManager;
    QString find;
    std::shared_ptr<LookupSubjectQuery> query;
    QList<SubjectLookupRow> rows;
    int cursor = 0;
    QList<ExtraColumn> extraColumns;
};

// Whether the first row goes before the second when results are merged: by match kind, then
// by the text the kind matched on.
bool SubjectLookupRowLess(const SubjectLookupRow& first, const SubjectLookupRow& second);

// The text as rich text, its beginning in bold underline where it begins with the term
// (without regard to case); both are escaped first, so the highlight covers escaped characters.
QString HighlightText(const QString& text, const QString& term);
