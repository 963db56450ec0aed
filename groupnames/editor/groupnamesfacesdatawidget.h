#pragma once

#include "groupnames/lookup/subjectlookupmodel.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QSharedPointer>
#include <QWidget>

class CTheDocument;
class DatabaseManager;
class GroupNamesManager;
class LookupSubjectWidget;
class QSplitter;
class QTableView;

// The table half of the names editor: the rows of the page, the name places of the current row
// and the subject lookup, side by side. It keeps nothing but the current row: every change goes
// to the manager's models.
class GroupNamesFacesDataWidget : public QWidget {
    Q_OBJECT

public:
    class FacesViewModel;
    class RowsViewModel;

    // Neither the document nor the manager is owned.
    GroupNamesFacesDataWidget(CTheDocument* document, GroupNamesManager* manager, QWidget* parent = nullptr);
    ~GroupNamesFacesDataWidget() override;

    // The rows selected in the list of rows, ascending, each once.
    QList<int> selectedRows() const;
    // The faces of the selected name places, in list order; "+" counts as the face after the last.
    QList<int> selectedFaces() const;
    // The (row, position) of the selected name places, in list order. "+" is no place and is
    // left out, so that the commands on names never reach another row's name through it.
    QList<QPair<int, int>> selectedRowNames() const;

    // For the editor and the tests.
    QTableView* facesTable() const { return facesView; }
    QTableView* rowsTable() const { return rowsView; }
    LookupSubjectWidget* lookup() const { return lookupWidget; }
    FacesViewModel* facesProxy() const { return facesViewModel; }
    RowsViewModel* rowsProxy() const { return rowsViewModel; }
    int currentRow() const;

signals:
    void rowSelected(int row_ix);
    void facesSelected(QList<int> face_ixs);

public slots:
    void clear();
    void selectRow(int row);
    void selectRowName(int row, int position);
    void selectFaces(QList<int> face_ixs);
    void selectNextEmptyFace(int face_ix);
    void setCurrentFace(int face_ix);
    void editRow(int row);
    void rowsMenuRequested(QPoint pos);

private slots:
    void lookedupSubject(db_id_t subject_id);

private:
    QList<db_id_t> placedSubjects() const;
    void currentRowChanged(const QModelIndex& current);
    void currentFaceChanged(const QModelIndex& current);
    void scrollToFace(int face_ix);

    CTheDocument* document;
    QSharedPointer<DatabaseManager> databaseManager;
    GroupNamesManager* manager;
    RowsViewModel* rowsViewModel;
    FacesViewModel* facesViewModel;
    QTableView* facesView;
    QTableView* rowsView;
    LookupSubjectWidget* lookupWidget;
    QSplitter* splitter;
};
