/*
 * Reads a delimited text completely into memory and serves it as a flat table. setStream announces
 * the removal of the old rows and columns, lets a separate CsvModelData detect the format, test
 * for a header row and parse the rest, then announces and moves in the result. The titles in
 * headerTexts set the column count, so data() has to cope with rows of other lengths.
 */
#include "shell/csvmodel.h"

#include "shell/csvformat.h"
#include "shell/csvformatdetector.h"
#include "shell/csvreader.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

class CsvModelData {
public:
    void load(QTextStream& stream);

    CsvFormat format;
    bool hasHeader = false;
    QStringList headerTexts;
    QList<QStringList> rows;
};

void CsvModelData::load(QTextStream& stream)
{
    // Detection leaves the position alone, but the reader consumes the text, so the start is kept
    // for the seek at the end.
    const qint64 start = stream.pos();
    const CsvFormatDetector detector;
    format = detector.detect(stream, {});
    // The format is detected already: hasHeader would only detect it again when none was
    // found, and a format without a delimiter has no header row.
    hasHeader = detector.testHeader(stream, format);

    // The format is detected already; a reader given none would only detect it again.
    CsvReader reader(stream, format);
    if (hasHeader && reader.hasNext())
        headerTexts = reader.next();
    while (reader.hasNext())
        rows.append(reader.next());
    if (!hasHeader) {
        // The widest row sets the number of made-up titles: rows of 2, 4 and 3 fields give "Field
        // 1" to "Field 4".
        int width = 0;
        for (const QStringList& row : rows)
            width = std::max(width, static_cast<int>(row.size()));
        while (headerTexts.size() < width)
            headerTexts.append(
                QCoreApplication::translate("CsvModel", "Field %1", "CSV field").arg(headerTexts.size() + 1));
    }
    stream.seek(start);
}

CsvModel::CsvModel(QObject* parent)
    : QAbstractTableModel(parent), d(std::make_unique<CsvModelData>())
{
}

CsvModel::~CsvModel() = default;

QChar CsvModel::delimiter() const
{
    return d->format.delimiter;
}

QChar CsvModel::quotechar() const
{
    return d->format.quotechar;
}

int CsvModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->rows.size();
}

int CsvModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->headerTexts.size();
}

QVariant CsvModel::data(const QModelIndex& index, int role) const
{
    // checkIndex keeps row and column below the current counts, which the at() calls rely on.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const QStringList& row = d->rows.at(index.row());
    // A row shorter than the titles shows empty text in its missing cells.
    return index.column() < row.size() ? row.at(index.column()) : QString();
}

QVariant CsvModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < d->headerTexts.size())
        return d->headerTexts.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CsvModel::setStream(QTextStream* data)
{
    // An empty table skips the announcement, since its last row would be -1.
    if (!d->rows.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, d->rows.size() - 1);
        d->rows.clear();
        endRemoveRows();
    }
    if (!d->headerTexts.isEmpty()) {
        beginRemoveColumns(QModelIndex(), 0, d->headerTexts.size() - 1);
        d->headerTexts.clear();
        endRemoveColumns();
    }

    // Loaded aside, so that the counts change only inside their announcements.
    CsvModelData loaded;
    if (data)
        loaded.load(*data);
    d->format = loaded.format;
    d->hasHeader = loaded.hasHeader;

    if (!loaded.headerTexts.isEmpty()) {
        beginInsertColumns(QModelIndex(), 0, loaded.headerTexts.size() - 1);
        d->headerTexts = std::move(loaded.headerTexts);
        endInsertColumns();
        // Rows never come without columns: the reader returns no row without a field, so a loaded
        // row implies at least one title.
        if (!loaded.rows.isEmpty()) {
            beginInsertRows(QModelIndex(), 0, loaded.rows.size() - 1);
            d->rows = std::move(loaded.rows);
            endInsertRows();
        }
    }
    return true;
}

bool CsvModel::setDelimiter(QChar c)
{
    // Only the stored character changes; rows already loaded are not split again.
    d->format.delimiter = c;
    return true;
}

bool CsvModel::setQuotechar(QChar c)
{
    d->format.quotechar = c;
    return true;
}
