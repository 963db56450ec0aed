/*
 * Joins three side-by-side panes to the manager's faces and rows models. Choosing a row puts its
 * number into facesViewModel, which then shows that row's name places; choosing a place brings up
 * its row in turn. A subject accepted in the lookup becomes the key of the one selected place, or
 * of a new place in the current row. Face numbers here are rows of the faces model, not of the
 * table, so they pass through mapToSource or mapFromSource on the way to and from the view.
 */
#include "groupnames/editor/groupnamesfacesdatawidget.h"

#include "groupnames/editor/facesviewmodel.h"
#include "groupnames/editor/rowsviewmodel.h"
#include "groupnames/lookup/lookupsubjectwidget.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"

#include "document/objectmodel/databasemanager.h"
#include "document/objectmodel/halvendrix.h"
#include "document/settings/options.h"
#include "document/thedocument.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using FacesModel = GroupNamesFacesModel;

namespace {

// The layout reparents the title and the table to the panel, and the splitter later takes the
// panel, so nothing made here needs deleting by hand.
QWidget* Panel(const QString& title, QTableView* table)
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title));
    layout->addWidget(table);
    return panel;
}

} // namespace

// The manager must already have both its models, since the initializers read them. databaseManager
// is declared before lookupWidget and so exists when the lookup is built from it.
GroupNamesFacesDataWidget::GroupNamesFacesDataWidget(CTheDocument* document, GroupNamesManager* manager,
                                                     QWidget* parent)
    : QWidget(parent)
    , document(document)
    , databaseManager(QSharedPointer<DatabaseManager>::create(document))
    , manager(manager)
    , rowsViewModel(new RowsViewModel(manager->rowsModel(), manager->facesModel(), this))
    , facesViewModel(new FacesViewModel(manager->facesModel(), manager->rowsModel(), this))
    , facesView(new QTableView)
    , rowsView(new QTableView)
    , lookupWidget(new LookupSubjectWidget(databaseManager, this))
    , splitter(new QSplitter(Qt::Horizontal))
{
    GroupNamesFacesModel* facesModel = manager->facesModel();
    connect(facesModel, &FacesModel::changed, this, [this] { rowsViewModel->refreshWarnings(); });
    // The model goes in before the header calls and before the selectionModel() connections
    // further down: without a model the header has no sections, and setModel installs a new
    // selection model, which would leave earlier connections on the old one.
    rowsView->setModel(rowsViewModel);
    rowsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    rowsView->setSelectionMode(QAbstractItemView::SingleSelection);
    rowsView->setDragDropMode(QAbstractItemView::DropOnly);
    // DropOnly has just switched dragging off, so this has to come after setDragDropMode for rows
    // to be draggable as well.
    rowsView->setDragEnabled(true);
    rowsView->setAcceptDrops(true);
    rowsView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rowsView, &QTableView::customContextMenuRequested, this, &GroupNamesFacesDataWidget::rowsMenuRequested);
    rowsView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    rowsView->horizontalHeader()->setHighlightSections(false);
    rowsView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    rowsView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    facesViewModel->sort(FacesModel::ColumnPosition, Qt::AscendingOrder);
    facesViewModel->setSortRole(Qt::EditRole);
    facesView->setModel(facesViewModel);
    facesView->setSelectionBehavior(QAbstractItemView::SelectRows);
    facesView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    facesView->setDragDropMode(QAbstractItemView::DragDrop);
    facesView->setDragEnabled(true);
    facesView->setAcceptDrops(true);
    QHeaderView* header = facesView->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    for (int column = 0; column < FacesModel::ColumnCount; ++column) {
        // Hidden columns stay in the model and can still be read through it; the table shows just
        // With, Prefix and Suffix.
        facesView->setColumnHidden(column, column != FacesModel::ColumnPrefix && column != FacesModel::ColumnSuffix
                                               && column != FacesModel::ColumnWith);
    }
    header->setSectionResizeMode(FacesModel::ColumnWith, QHeaderView::Stretch);
    // moveSection takes visual positions, and each move shifts the others, so every source
    // position is looked up afresh. The result is With, Prefix, Suffix from the left, whatever
    // their column numbers are.
    header->moveSection(header->visualIndex(FacesModel::ColumnWith), 0);
    header->moveSection(header->visualIndex(FacesModel::ColumnPrefix), 1);
    header->moveSection(header->visualIndex(FacesModel::ColumnSuffix), 2);

    splitter->addWidget(Panel(QStringLiteral("Rows"), rowsView));
    splitter->addWidget(Panel(QStringLiteral("Faces/Names"), facesView));
    splitter->addWidget(lookupWidget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QHBoxLayout;
    inner->addWidget(splitter);
    layout->addLayout(inner);

    // A new arrangement can change both which places belong to the current row and their order, so
    // the proxy filters and sorts again.
    connect(facesModel, &FacesModel::facesArranged, this, [this] { facesViewModel->invalidate(); });
    connect(facesModel, &FacesModel::faceMatched, this, &GroupNamesFacesDataWidget::selectNextEmptyFace);
    connect(rowsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentRowChanged(current); });
    // The signal carries only what was added or dropped, in table rows; listeners get the whole
    // selection as face numbers instead.
    connect(facesView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit facesSelected(selectedFaces()); });
    connect(facesView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentFaceChanged(current); });
    connect(manager, &GroupNamesManager::loaded, this, [this, manager] {
        lookupWidget->setHomeFolder(this->document->GetGroupFolder(manager->groupId()));
    });
    connect(facesModel, &FacesModel::changed, this, [this] { lookupWidget->setGray(placedSubjects()); });
    connect(lookupWidget, &LookupSubjectWidget::accepted, this, &GroupNamesFacesDataWidget::lookedupSubject);
}

// The views and proxies go with the QObject tree, while databaseManager just drops this widget's
// reference.
GroupNamesFacesDataWidget::~GroupNamesFacesDataWidget() = default;

// Read from the proxy rather than the table, because selectRow() changes the proxy without moving
// the table's current index.
int GroupNamesFacesDataWidget::currentRow() const
{
    return facesViewModel->currentRow;
}

// An invalid index has row -1, which is also the proxy's value for showing no places, so losing
// the current row needs no case of its own.
void GroupNamesFacesDataWidget::currentRowChanged(const QModelIndex& current)
{
    facesViewModel->setCurrentRow(current.row());
    emit rowSelected(current.row());
}

void GroupNamesFacesDataWidget::currentFaceChanged(const QModelIndex& current)
{
    const int face_ix = facesViewModel->mapToSource(current).row();
    // The current index becomes invalid when its place drops out of the proxy; there is then
    // nothing to follow.
    if (face_ix == -1)
        return;
    // "+" has no position to look up a row from, so the shown row stays and the table just
    // scrolls.
    if (!manager->facesModel()->isFaceEnd(face_ix))
        selectRow(manager->facesModel()->facePosition(face_ix).first);
    scrollToFace(face_ix);
}

void GroupNamesFacesDataWidget::scrollToFace(int face_ix)
{
    const QSignalBlocker blocker(facesView);
    // A face outside the current row has no index in the proxy, and scrollTo() leaves the table
    // where it is for an invalid one.
    facesView->scrollTo(facesViewModel->mapFromSource(manager->facesModel()->index(face_ix, FacesModel::ColumnWith)));
}

// Places without a key, and keys the document finds no subject for, are skipped. The set lists a
// subject once even if it stands in several places; the result has no fixed order.
QList<db_id_t> GroupNamesFacesDataWidget::placedSubjects() const
{
    QSet<db_id_t> ids;
    GroupNamesFacesModel* facesModel = manager->facesModel();
    for (int face_ix = 0; face_ix < facesModel->faceCount(); ++face_ix) {
        const QString key = facesModel->faceKey(face_ix);
        if (key.isEmpty())
            continue;
        const CObjectID subject = document->FindSubjectByKey(key);
        if (!subject.isEmpty())
            ids.insert(subject);
    }
    return ids.values();
}

QList<int> GroupNamesFacesDataWidget::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : rowsView->selectionModel()->selectedRows())
        rows.append(index.row());
    // std::unique drops only neighbouring equals, so the sort must come first: 3, 1, 3 becomes 1,
    // 3, 3 and then 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QList<int> GroupNamesFacesDataWidget::selectedFaces() const
{
    QList<int> faces;
    for (const QModelIndex& index : facesView->selectionModel()->selectedRows())
        faces.append(facesViewModel->mapToSource(index).row());
    return faces;
}

QList<QPair<int, int>> GroupNamesFacesDataWidget::selectedRowNames() const
{
    QList<QPair<int, int>> names;
    GroupNamesFacesModel* facesModel = manager->facesModel();
    for (int face_ix : selectedFaces()) {
        if (facesModel->isFaceEnd(face_ix))
            continue;
        // Row and position are read from the source model with EditRole, so the columns hidden in
        // the table don't matter.
        names.append({facesModel->index(face_ix, FacesModel::ColumnRow).data(Qt::EditRole).toInt(),
                      facesModel->index(face_ix, FacesModel::ColumnPosition).data(Qt::EditRole).toInt()});
    }
    return names;
}

void GroupNamesFacesDataWidget::clear()
{
    lookupWidget->clear();
}

// select() changes the selection but not the current index, so currentRowChanged() does not run
// and rowSelected is not emitted. That is why the proxy has to be given the row here.
void GroupNamesFacesDataWidget::selectRow(int row)
{
    {
        const QSignalBlocker blocker(rowsView);
        const QModelIndex index = rowsViewModel->index(row, 0);
        // The Rows flag is needed because selectedRows() counts a row only when all its columns
        // are selected.
        rowsView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        rowsView->scrollTo(index);
    }
    facesViewModel->setCurrentRow(row);
}

void GroupNamesFacesDataWidget::selectRowName(int row, int position)
{
    // The row comes first: until the proxy shows it, the place has no index there to select or
    // scroll to.
    selectRow(row);
    const QSignalBlocker blocker(facesView);
    const QModelIndex index =
        facesViewModel->mapFromSource(manager->facesModel()->faceAt(row, position, FacesModel::ColumnWith));
    facesView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    facesView->scrollTo(index);
}

// Replaces the selection with those of the given faces that the current row shows. For faces 4 and
// 9 with only 4 in the row, 4 alone is selected.
void GroupNamesFacesDataWidget::selectFaces(QList<int> face_ixs)
{
    const QSignalBlocker blocker(facesView);
    QItemSelection selection;
    for (int face_ix : face_ixs) {
        const QModelIndex index =
            facesViewModel->mapFromSource(manager->facesModel()->index(face_ix, FacesModel::ColumnWith));
        if (index.isValid())
            selection.select(index, index);
    }
    facesView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Searches downwards from the place after face_ix and stops at the first one without a status, or
// at "+". With face_ix in table row 1, row 2 filled and row 3 empty, row 3 is selected. If nothing
// fits, the selection stays as it was.
void GroupNamesFacesDataWidget::selectNextEmptyFace(int face_ix)
{
    GroupNamesFacesModel* facesModel = manager->facesModel();
    const QModelIndex shown = facesViewModel->mapFromSource(facesModel->index(face_ix, FacesModel::ColumnWith));
    // A face the proxy does not show gives no starting point, so the search begins at the top.
    for (int row = shown.isValid() ? shown.row() + 1 : 0; row < facesViewModel->rowCount(); ++row) {
        const QModelIndex source = facesViewModel->mapToSource(facesViewModel->index(row, FacesModel::ColumnWith));
        if (facesModel->isFaceEnd(source.row())
            || facesModel->index(source.row(), FacesModel::ColumnStatus).data(Qt::EditRole).toInt()
                == GroupNameFace::StatusNone) {
            facesView->selectionModel()->select(facesViewModel->index(row, FacesModel::ColumnWith),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

// Shows the face's row, then scrolls to it; the order matters, as the proxy holds only the current
// row's places. Selecting the place is left to selectFaces() or selectRowName().
void GroupNamesFacesDataWidget::setCurrentFace(int face_ix)
{
    if (!manager->facesModel()->isFaceEnd(face_ix))
        selectRow(manager->facesModel()->facePosition(face_ix).first);
    scrollToFace(face_ix);
}

void GroupNamesFacesDataWidget::editRow(int row)
{
    const QModelIndex index = rowsViewModel->index(row, 0);
    // Unlike selectRow(), this moves the current index, so a change of row runs
    // currentRowChanged() and brings up the row's places before the editor opens.
    rowsView->setCurrentIndex(index);
    rowsView->edit(index);
}

void GroupNamesFacesDataWidget::rowsMenuRequested(QPoint pos)
{
    const QModelIndex index = rowsView->indexAt(pos);
    if (!index.isValid())
        return;
    QMenu menu;
    // The titles come from the options. The chosen one is written through setData() with EditRole,
    // just as a typed title would be; exec() returns null when the menu is dismissed, and the row
    // is then untouched.
    for (const QString& title : GetOptions().GroupRows)
        menu.addAction(title);
    // For a scroll area the requested position is relative to the viewport, not to the whole
    // table.
    if (QAction* chosen = menu.exec(rowsView->viewport()->mapToGlobal(pos)))
        rowsViewModel->setData(index, chosen->text(), Qt::EditRole);
}

void GroupNamesFacesDataWidget::lookedupSubject(db_id_t subject_id)
{
    const int row = currentRow();
    if (row == -1)
        return;
    const QString key = databaseManager->GetSubject(subject_id)->GetKey();
    GroupNamesFacesModel* facesModel = manager->facesModel();
    const QList<int> faces = selectedFaces();
    // Just one selected place is a clear target. With none, or with several, a new place is made
    // rather than guessing among them.
    int face_ix = faces.size() == 1 ? faces.first() : -1;
    if (face_ix == -1 || facesModel->isFaceEnd(face_ix)) {
        // On the end entry of the row list there is no real row yet, so one is appended before a
        // name is inserted into it.
        if (manager->rowsModel()->isRowEnd(row))
            manager->rowsModel()->append();
        selectRow(row);
        face_ix = facesModel->insertRowName(row);
    }
    facesModel->match(face_ix, key);
}
