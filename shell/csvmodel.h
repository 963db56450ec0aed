#pragma once

#include <QAbstractTableModel>
#include <QChar>

#include <memory>

class CsvModelData;
class QTextStream;

// A table over delimited text: the format is detected from the text itself, the first row
// becomes the column titles when it looks like a header row (otherwise the columns are
// titled "Field 1", "Field 2", ...), and every other row becomes a table row.
class CsvModel : public QAbstractTableModel {
    Q_OBJECT
    Q_PROPERTY(QChar delimiter READ delimiter WRITE setDelimiter)
    Q_PROPERTY(QChar quotechar READ quotechar WRITE setQuotechar)

public:
    explicit CsvModel(QObject* parent = nullptr);
    ~CsvModel() override;

    // The characters of the format found by the last load (U+0000 when none was found).
    QChar delimiter() const;
    QChar quotechar() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

public slots:
    // Replaces the contents with the text from the stream's position to its end, leaving the
    // position where it was. The stream must be seekable and have its codec set. A null
    // stream reads as an empty text.
    bool setStream(QTextStream* data);
    // Kept until the next setStream detects the format again.
    bool setDelimiter(QChar c);
    bool setQuotechar(QChar c);

private:
    std::unique_ptr<CsvModelData> d;
};
