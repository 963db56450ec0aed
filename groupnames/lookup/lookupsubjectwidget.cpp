/*
 * Runs a subject search as the user types and lets one result be picked. A change of text resets
 * the model and posts an event to the widget; each such event fetches one result and posts the
 * next, until the model has no search left. The proxy between model and table sorts the home
 * folder first, greys subjects and adds folder names to the shown names. Picking emits the subject
 * and then empties the widget for the next search.
 */
#include "groupnames/lookup/lookupsubjectwidget.h"

#include "groupnames/lookup/fetchnextitemevent.h"
#include "groupnames/lookup/htmlitemdelegate.h"

#include "foundation/files/registeredtypes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The pictures are compiled into this library; a static library's resources are registered
// only when somebody asks for them. (Outside any namespace, as the registration's name is.)
static void RegisterSymbols()
{
    // The static initialiser runs once, however many widgets are made.
    static const bool registered = [] {
        Q_INIT_RESOURCE(lookupsymbols);
        return true;
    }();
    (void)registered;
}

LookupSubjectWidget::ProxyModel::ProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

SubjectLookupModel* LookupSubjectWidget::ProxyModel::lookupModel() const
{
    // The cast holds because the widget's constructor gives the proxy a SubjectLookupModel as its
    // source; the proxy must not be sorted or read with any other model.
    return static_cast<SubjectLookupModel*>(sourceModel());
}

void LookupSubjectWidget::ProxyModel::setHomeFolder(const db_id_t& folder_id)
{
    homeFolder = folder_id;
    // The home folder takes part in the sort order, so the existing rows have to be sorted again.
    invalidate();
}

void LookupSubjectWidget::ProxyModel::setGray(const QList<db_id_t>& ids)
{
    gray = QSet<db_id_t>(ids.cbegin(), ids.cend());
    // An empty proxy has no valid corner indexes to report. Grey affects neither order nor text,
    // so a change of the foreground role is enough.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

// Puts rows of the home folder before the others and orders each part by text, ignoring case. In a
// descending sort the view's order is reversed, and the home folder's rows come last. The indexes
// belong to the source model, so the folder name that data() appends plays no part.
bool LookupSubjectWidget::ProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!homeFolder.isEmpty()) {
        const bool leftHome = lookupModel()->row(left.row()).FolderID == homeFolder;
        const bool rightHome = lookupModel()->row(right.row()).FolderID == homeFolder;
        if (leftHome != rightHome)
            return leftHome;
    }
    return QString::compare(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString(),
                            Qt::CaseInsensitive)
        < 0;
}

QVariant LookupSubjectWidget::ProxyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QSortFilterProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const SubjectLookupRow& row = lookupModel()->row(source.row());
    // The name and the folder name were escaped when the model made the row, so they can be joined
    // as HTML here. Passing both to one arg() call keeps a percent sign in a name from being taken
    // for a placeholder. An absent name column is -1, which no source column equals.
    if (role == Qt::DisplayRole && source.column() == lookupModel()->extraColumn(SubjectLookupModel::ExtraName)
        && !row.display.FolderName.isEmpty())
        return QStringLiteral("%1 <i>%2</i>").arg(row.display.Name, row.display.FolderName);
    if (role == Qt::ForegroundRole && gray.contains(row.SubjectID))
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return QSortFilterProxyModel::data(index, role);
}

LookupSubjectWidget::LookupSubjectWidget(QSharedPointer<DatabaseManager> databaseManager, QWidget* parent)
    : QWidget(parent)
    , databaseManager(databaseManager)
    , searchIcon(new QLabel)
    , label(new QLabel(QStringLiteral("Subject")))
    , edit(new QLineEdit)
    , eraseButton(new QPushButton)
    , table(new QTableView)
    , model(new SubjectLookupModel(databaseManager, this))
    , proxy(new ProxyModel(this))
    , delegate(new HtmlItemDelegate(this))
{
    RegisterSymbols();
    // Listeners may take the chosen subject through a queued connection.
    qRegisterMetaType<db_id_t>("db_id_t");
    searchIcon->setPixmap(QPixmap(QStringLiteral(":/symbol/search")));
    // The edit holds the keyboard focus, and the erase button and the table refuse it, so the user
    // can go on typing while choosing. Keys that the edit leaves unhandled arrive in
    // keyPressEvent.
    setFocusProxy(edit);
    eraseButton->setIcon(QIcon(QStringLiteral(":/symbol/erase")));
    eraseButton->setFlat(true);
    eraseButton->setFocusPolicy(Qt::NoFocus);
    eraseButton->setEnabled(false);

    proxy->setSourceModel(model);
    table->setModel(proxy);
    table->setItemDelegate(delegate);
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSortingEnabled(true);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(searchIcon);
    searchRow->addWidget(label);
    searchRow->addWidget(edit);
    searchRow->addWidget(eraseButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(searchRow);
    layout->addWidget(table);

    connect(edit, &QLineEdit::textChanged, this, &LookupSubjectWidget::lookup);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { eraseButton->setEnabled(!text.isEmpty()); });
    connect(eraseButton, &QPushButton::clicked, this, &LookupSubjectWidget::clear);
    connect(table, &QTableView::doubleClicked, this, &LookupSubjectWidget::accept);
    // The table gets its selection model from setModel, so this connection has to come after it.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LookupSubjectWidget::resetState);
    layoutColumns();
    resetState();
}

LookupSubjectWidget::~LookupSubjectWidget() = default;

// The model is cleared directly because a search for an empty text drops the query but leaves the
// rows. Clearing the edit then starts such a search if there was any text.
void LookupSubjectWidget::clear()
{
    model->clear();
    edit->clear();
}

// The folder given here goes to the search and decides whether the folder column is shown. Which
// folder sorts first is set separately through setHomeFolder.
void LookupSubjectWidget::reset(db_id_t job_id, db_id_t folder_id)
{
    jobId = job_id;
    homeFolderId = folder_id;
    reset();
}

void LookupSubjectWidget::reset(db_id_t job_id)
{
    jobId = job_id;
    reset();
}

void LookupSubjectWidget::reset()
{
    startSearch(edit->text());
    layoutColumns();
}

void LookupSubjectWidget::lookup(QString text)
{
    startSearch(text);
}

void LookupSubjectWidget::startSearch(const QString& text)
{
    // A search can add or remove the unique and name columns and so shift their numbers. The table
    // hides columns by number, so the layout is redone when either has moved.
    const int uniqueBefore = model->extraColumn(SubjectLookupModel::ExtraUnique);
    const int nameBefore = model->extraColumn(SubjectLookupModel::ExtraName);
    model->reset(jobId, text, homeFolderId);
    if (model->extraColumn(SubjectLookupModel::ExtraUnique) != uniqueBefore
        || model->extraColumn(SubjectLookupModel::ExtraName) != nameBefore)
        layoutColumns();
    // Posted even when no search could be started; the handler then finds nothing to fetch. An
    // event still queued from an earlier search does no harm to the order, since it fetches from
    // the current one.
    QCoreApplication::postEvent(this, new FetchNextItemEvent);
    resetState();
}

void LookupSubjectWidget::layoutColumns()
{
    const int unique = model->extraColumn(SubjectLookupModel::ExtraUnique);
    const int name = model->extraColumn(SubjectLookupModel::ExtraName);
    for (int column = 0; column < model->columnCount(); ++column) {
        const bool shown = column == SubjectLookupModel::ColumnKey
            || (column == SubjectLookupModel::ColumnJob && !jobId.isEmpty())
            || (column == SubjectLookupModel::ColumnFolder && !homeFolderId.isEmpty()) || column == unique
            || column == name;
        table->setColumnHidden(column, !shown);
    }
    QHeaderView* header = table->horizontalHeader();
    // The position is looked up each time because the key column may already have been moved to
    // the front by an earlier call.
    header->moveSection(header->visualIndex(SubjectLookupModel::ColumnKey), 0);
    if (unique != -1)
        table->sortByColumn(unique, Qt::AscendingOrder);
}

void LookupSubjectWidget::setHomeFolder(db_id_t folder_id)
{
    proxy->setHomeFolder(folder_id);
}

void LookupSubjectWidget::setGray(QList<db_id_t> ids)
{
    proxy->setGray(ids);
}

void LookupSubjectWidget::resetState()
{
    emit selected(table->selectionModel()->hasSelection());
}

// Fetches one result and queues the next turn, or ends the chain. With two hits, and no other
// caller fetching, two events add rows, the third finds the search at its end and the fourth looks
// at the row count.
void LookupSubjectWidget::fetchNextItem()
{
    if (proxy->canFetchMore(QModelIndex())) {
        proxy->fetchMore(QModelIndex());
        QCoreApplication::postEvent(this, new FetchNextItemEvent);
    } else if (proxy->rowCount() == 1) {
        // A single hit is selected only once the search is over, so that Return picks it without a
        // further key.
        selectProxyRow(0);
    }
}

bool LookupSubjectWidget::event(QEvent* event)
{
    if (event->type() == FetchNextItemEventType()) {
        fetchNextItem();
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void LookupSubjectWidget::selectProxyRow(int row)
{
    // The key column is used because layoutColumns always shows it; the Rows flag extends the
    // selection to the whole row.
    const QModelIndex index = proxy->index(row, SubjectLookupModel::ColumnKey);
    table->scrollTo(index);
    table->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void LookupSubjectWidget::keyPressEvent(QKeyEvent* event)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Return:
        // Return is consumed even without a selection, so it does not travel on to the parent
        // widget.
        if (!rows.isEmpty())
            accept();
        return;
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_PageUp: step = -10; break;
    case Qt::Key_PageDown: step = 10; break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const int count = proxy->rowCount();
    if (count == 0)
        return;
    // No selection counts as row -1, so Down selects row 0. The target is clamped to the table:
    // with 8 rows, Page Down from row 3 aims at 13 and lands on 7, and Up from row 0 stays there.
    int first = -1;
    if (!rows.isEmpty()) {
        first = rows.first().row();
        for (const QModelIndex& row : rows)
            first = std::min(first, row.row());
    }
    selectProxyRow(std::clamp(first + step, 0, count - 1));
}

void LookupSubjectWidget::accept()
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QModelIndex source = proxy->mapToSource(rows.first());
    // The id is copied before the signal, because a listener or the clear() below may remove the
    // row it came from.
    const db_id_t subject = model->row(source.row()).SubjectID;
    emit accepted(subject);
    clear();
    edit->setFocus();
}

void LookupSubjectWidget::cancel()
{
    emit cancelled();
}
