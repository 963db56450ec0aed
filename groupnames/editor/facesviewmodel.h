#pragma once

#include "groupnames/editor/groupnamesfacesdatawidget.h"

#include <QSortFilterProxyModel>

class GroupNamesFacesModel;
class GroupNamesRowsModel;

// The name places of the current row, in place order, then "+": the naming icons are drawn
// here, and typing a name into "With" turns the place into a free text.
class GroupNamesFacesDataWidget::FacesViewModel : public QSortFilterProxyModel {
public:
    FacesViewModel(GroupNamesFacesModel* facesModel, GroupNamesRowsModel* rowsModel, QObject* parent);
    ~FacesViewModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The row whose places are shown; -1 shows none.
    int currentRow = -1;
    void setCurrentRow(int row);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool keyUsedTwice(const QModelIndex& index) const;
    bool isEnd(const QModelIndex& sourceIndex) const;

    GroupNamesFacesModel* facesModel;
    GroupNamesRowsModel* rowsModel;
};
