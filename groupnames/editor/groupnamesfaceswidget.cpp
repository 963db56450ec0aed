/*
 * Puts the photo and the data table into one vertical splitter and turns the table's current
 * selection into edits of the manager's rows and faces models. The selection is read afresh from
 * the data widget on every query and command, so no copy here can go stale. Commands check their
 * selection again before acting, which makes a call at the wrong moment do nothing. Rows are
 * numbered alike in both models, so deleting or moving a row has to be done in the two of them
 * together.
 */
#include "groupnames/editor/groupnamesfaceswidget.h"

#include "groupnames/editor/groupnamesfacesdatawidget.h"
#include "groupnames/editor/groupnamesfacesimagewidget.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnameslog.h"
#include "groupnames/models/groupnamesrowsmodel.h"

#include "foundation/files/qtsettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSettings>
#include <QSplitter>

#include <algorithm>

namespace {

QString SplitterKey()
{
    return GroupNamesFacesKey(QStringLiteral("Splitter"));
}

} // namespace

// The splitter starts without a parent and gets this widget as its parent through the layout.
// Adding the two halves to the splitter moves them from this widget to it, photo on top because it
// is added first.
GroupNamesFacesWidget::GroupNamesFacesWidget(CTheDocument* document, GroupNamesManager* manager, QWidget* parent)
    : QWidget(parent)
    , settings(OpenQtSettings())
    , document(document)
    , manager(manager)
    , splitter(new QSplitter(Qt::Vertical))
    , imageWidget(new GroupNamesFacesImageWidget(manager->facesModel(), manager->rowsModel(), this))
    , dataWidget(new GroupNamesFacesDataWidget(document, manager, this))
{
    // The signals connected below report only later changes, so a group already loaded is taken
    // into account here.
    updateEnabled();
    splitter->addWidget(imageWidget);
    splitter->addWidget(dataWidget);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    connect(manager, &GroupNamesManager::loaded, this, &GroupNamesFacesWidget::updateEnabled);
    connect(manager, &GroupNamesManager::cleared, this, &GroupNamesFacesWidget::updateEnabled);
    connect(imageWidget, &GroupNamesFacesImageWidget::facesSelected, dataWidget, &GroupNamesFacesDataWidget::selectFaces);
    connect(imageWidget, &GroupNamesFacesImageWidget::faceClicked, dataWidget,
            &GroupNamesFacesDataWidget::setCurrentFace);
    // Selection runs both ways between photo and table, while a click on a face goes only from
    // photo to table.
    connect(dataWidget, &GroupNamesFacesDataWidget::facesSelected, imageWidget, &GroupNamesFacesImageWidget::selectFaces);
    // Restoring waits until both halves are in the splitter, because the saved sizes apply to the
    // widgets it holds. With nothing saved yet the default split stays.
    const QByteArray state = settings->value(SplitterKey()).toByteArray();
    if (!state.isEmpty())
        splitter->restoreState(state);
}

// The child widgets are still alive in this body, so the splitter can be asked for its state. The
// sync forces the write now, which lets the status tell whether it succeeded.
GroupNamesFacesWidget::~GroupNamesFacesWidget()
{
    settings->setValue(SplitterKey(), splitter->saveState());
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qCWarning(lcGroupNames) << "names editor: the splitter could not be written to" << settings->fileName();
}

void GroupNamesFacesWidget::changeEvent(QEvent* event)
{
    // The halves follow this widget's own enabling as well as the page being loaded.
    if (event->type() == QEvent::EnabledChange)
        updateEnabled();
    QWidget::changeEvent(event);
}

void GroupNamesFacesWidget::updateEnabled()
{
    // The halves are disabled explicitly, and Qt does not undo that when the parent is enabled
    // again. That is why changeEvent has to come back here.
    const bool enabled = isEnabled() && !manager->groupId().isEmpty();
    imageWidget->setEnabled(enabled);
    dataWidget->setEnabled(enabled);
}

int GroupNamesFacesWidget::oneRow() const
{
    const QList<int> rows = dataWidget->selectedRows();
    return rows.size() == 1 ? rows.first() : -1;
}

QPair<int, int> GroupNamesFacesWidget::oneName() const
{
    const QList<QPair<int, int>> names = dataWidget->selectedRowNames();
    return names.size() == 1 ? names.first() : qMakePair(-1, -1);
}

bool GroupNamesFacesWidget::canFillRow() const
{
    return oneRow() != -1;
}

// In ModeNames any single selected row may go. In ModeFaces it must hold no names, and other modes
// refuse.
bool GroupNamesFacesWidget::canDeleteRow() const
{
    const int row = oneRow();
    return row != -1
        && (manager->mode() == GroupNamesManager::ModeNames
            || (manager->mode() == GroupNamesManager::ModeFaces && manager->facesModel()->rowNameCount(row) == 0));
}

bool GroupNamesFacesWidget::hasSelectedNames() const
{
    return !dataWidget->selectedRowNames().isEmpty();
}

bool GroupNamesFacesWidget::canMoveRowDown() const
{
    const int row = oneRow();
    // With three rows, row 1 may move down (2 < 3) but row 2 may not (3 < 3 fails).
    return row != -1 && row + 1 < manager->rowsModel()->count();
}

bool GroupNamesFacesWidget::canMoveRowUp() const
{
    // The -1 for no single row fails this test just as row 0 does.
    return oneRow() > 0;
}

bool GroupNamesFacesWidget::canMoveNameDown() const
{
    const auto [row, position] = oneName();
    return row != -1 && position + 1 < manager->facesModel()->rowNameCount(row);
}

bool GroupNamesFacesWidget::canMoveNameUp() const
{
    const auto [row, position] = oneName();
    return row != -1 && position > 0;
}

bool GroupNamesFacesWidget::canSetSubject() const
{
    const int row = oneRow();
    // The end row is refused, since it is not yet a row that could take a subject.
    return row != -1 && !manager->rowsModel()->isRowEnd(row);
}

QPair<int, int> GroupNamesFacesWidget::insertPoint() const
{
    const QList<QPair<int, int>> names = dataWidget->selectedRowNames();
    if (names.size() == 1)
        return names.first();
    const int row = oneRow();
    // Several selected names give no place, even within one row. A selected row with four names
    // and none of them selected gives position 4, just past the last.
    if (names.isEmpty() && row != -1)
        return {row, manager->facesModel()->rowNameCount(row)};
    return {-1, -1};
}

void GroupNamesFacesWidget::clear()
{
    dataWidget->clear();
}

void GroupNamesFacesWidget::addRow()
{
    // The count before appending is the index the new row will have.
    const int row = manager->rowsModel()->count();
    manager->rowsModel()->append();
    dataWidget->selectRow(row);
    dataWidget->editRow(row);
}

void GroupNamesFacesWidget::deleteRow()
{
    if (!canDeleteRow())
        return;
    // The row is held in a local because removing it from the rows model can change the selection,
    // and the faces model needs the same number.
    const int row = oneRow();
    manager->rowsModel()->remove(row);
    manager->facesModel()->removeRow(row);
}

void GroupNamesFacesWidget::moveRowDown()
{
    if (!canMoveRowDown())
        return;
    const int row = oneRow();
    manager->rowsModel()->swap(row, row + 1);
    manager->facesModel()->swapRows(row, row + 1);
    // The selection follows the moved row, so repeating the command carries the same row further.
    dataWidget->selectRow(row + 1);
}

void GroupNamesFacesWidget::moveRowUp()
{
    if (!canMoveRowUp())
        return;
    const int row = oneRow();
    manager->rowsModel()->swap(row, row - 1);
    manager->facesModel()->swapRows(row, row - 1);
    dataWidget->selectRow(row - 1);
}

void GroupNamesFacesWidget::insertRowName()
{
    // This command has no query of its own; insertPoint answers row -1 when the selection names no
    // single place.
    const auto [row, position] = insertPoint();
    if (row == -1)
        return;
    manager->facesModel()->insertRowName(row, position);
    dataWidget->selectRowName(row, position);
}

void GroupNamesFacesWidget::deleteRowNames()
{
    QList<QPair<int, int>> names = dataWidget->selectedRowNames();
    // From the last place back, so that a removal does not move the places still to remove.
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a > b; });
    // Pairs compare by row, then position: (0, 1), (0, 3) and (1, 0) are removed as (1, 0), (0,
    // 3), (0, 1).
    for (const auto& [row, position] : names)
        manager->facesModel()->removeRowName(row, position);
}

void GroupNamesFacesWidget::orphanAllRowNames()
{
    manager->facesModel()->orphanAll();
    manager->rowsModel()->clear();
}

void GroupNamesFacesWidget::emptyRowNames()
{
    GroupNamesFacesModel* faces = manager->facesModel();
    for (int face_ix : dataWidget->selectedFaces()) {
        // "+" is no name: emptying it would make a face of it.
        if (!faces->isFaceEnd(face_ix))
            faces->empty(face_ix);
    }
}

void GroupNamesFacesWidget::revertRowNames()
{
    GroupNamesFacesModel* faces = manager->facesModel();
    for (int face_ix : dataWidget->selectedFaces()) {
        // The end place is passed over here as well, because it stands for no name that could be
        // reverted.
        if (!faces->isFaceEnd(face_ix))
            faces->revert(face_ix);
    }
}

void GroupNamesFacesWidget::moveRowNameDown()
{
    if (!canMoveNameDown())
        return;
    const auto [row, position] = oneName();
    // Only the faces model changes, since the swap stays within one row and leaves the row
    // numbering alone.
    manager->facesModel()->swapRowNames(row, position, position + 1);
}

void GroupNamesFacesWidget::moveRowNameUp()
{
    if (!canMoveNameUp())
        return;
    const auto [row, position] = oneName();
    manager->facesModel()->swapRowNames(row, position, position - 1);
}

// With exactly one face selected the key goes to that face. With none or several there is no
// single target, so the key is added to the row instead.
void GroupNamesFacesWidget::setSubject(QString key)
{
    if (!canSetSubject())
        return;
    const QList<int> faces = dataWidget->selectedFaces();
    if (faces.size() == 1)
        manager->setSubject(oneRow(), faces.first(), key);
    else
        manager->addSubject(oneRow(), key);
}

// Adds to the row whatever faces are selected, unlike setSubject.
void GroupNamesFacesWidget::addSubject(QString key)
{
    if (canSetSubject())
        manager->addSubject(oneRow(), key);
}

void GroupNamesFacesWidget::addMissing()
{
    if (canFillRow())
        manager->addMissing(oneRow());
}
