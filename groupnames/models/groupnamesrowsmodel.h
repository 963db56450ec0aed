#pragma once

#include "groupnames/models/groupnamefacesrow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The rows of names of a group photo as a one-column table of titles, with an end row ("+")
// that becomes a new row when written to. Which faces stand in a row is the faces model's.
class GroupNamesRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The owner is not made the QObject parent: the owner deletes the model itself.
    explicit GroupNamesRowsModel(QObject* owner);
    ~GroupNamesRowsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int count() const;
    bool isRowEnd(int index) const;
    QList<GroupNameFacesRow> rows() const;

signals:
    void changed();

public slots:
    void reset(QList<GroupNameFacesRow> rows);
    void reset(QList<QString> rows);
    void clear();
    void append();
    void remove(int index);
    void swap(int index1, int index2);

private:
    QList<GroupNameFacesRow> m_rows;
};
