#pragma once

#include "groupnames/lookup/subjectlookupmodel.h"

#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QWidget>

class DatabaseManager;
class HtmlItemDelegate;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// A search field over a table of the subjects it finds: the table fills while the search runs,
// one result per turn of the event loop, and Return, a double click or accept() picks the
// selected subject. The subjects of the home folder sort first; greyed ones (already placed)
// can still be picked.
class LookupSubjectWidget : public QWidget {
    Q_OBJECT

public:
    class ProxyModel : public QSortFilterProxyModel {
    public:
        explicit ProxyModel(QObject* parent = nullptr);

        void setHomeFolder(const db_id_t& folder_id);
        void setGray(const QList<db_id_t>& ids);
        QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    protected:
        bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

    private:
        SubjectLookupModel* lookupModel() const;

        db_id_t homeFolder;
        QSet<db_id_t> gray;
    };

    LookupSubjectWidget(QSharedPointer<DatabaseManager> databaseManager, QWidget* parent = nullptr);
    ~LookupSubjectWidget() override;

    // For the tests and the editor.
    QLineEdit* searchField() const { return edit; }
    QTableView* resultTable() const { return table; }
    SubjectLookupModel* lookupModel() const { return model; }
    ProxyModel* proxyModel() const { return proxy; }

signals:
    void selected(bool selected);
    void accepted(db_id_t subject_id);
    void cancelled();

public slots:
    void clear();
    void reset(db_id_t job_id, db_id_t folder_id);
    void reset(db_id_t job_id);
    void reset();
    void lookup(QString text);
    void setHomeFolder(db_id_t folder_id);
    void setGray(QList<db_id_t> ids);
    void resetState();
    void fetchNextItem();
    void accept();
    void cancel();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startSearch(const QString& text);
    void layoutColumns();
    void selectProxyRow(int row);

    QSharedPointer<DatabaseManager> databaseManager;
    QLabel* searchIcon;
    QLabel* label;
    QLineEdit* edit;
    QPushButton* eraseButton;
    QTableView* table;
    db_id_t jobId;
    db_id_t homeFolderId;
    SubjectLookupModel* model;
    ProxyModel* proxy;
    HtmlItemDelegate* delegate;
};
