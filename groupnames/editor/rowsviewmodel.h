#pragma once

#include "groupnames/editor/groupnamesfacesdatawidget.h"
#include "shell/controls/qxbasicproxymodel.h"

#include <QPixmap>

class GroupNamesFacesModel;
class GroupNamesRowsModel;

// The rows model seen through a proxy with one column more, so the user sees at a glance
// which rows still need work (the count of names, and a warning mark) without the rows model
// itself having to know about faces.
class GroupNamesFacesDataWidget::RowsViewModel : public QxBasicProxyModel {
public:
    RowsViewModel(GroupNamesRowsModel* rowsModel, GroupNamesFacesModel* facesModel, QObject* parent);
    ~RowsViewModel() override;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The warning icons follow the faces.
    void refreshWarnings();

private:
    bool rowHasWarning(int row) const;
    bool isEnd(int row) const;

    GroupNamesRowsModel* rowsModel;
    GroupNamesFacesModel* facesModel;
};
