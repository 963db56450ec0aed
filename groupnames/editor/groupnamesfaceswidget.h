#pragma once

#include <QPair>
#include <QString>
#include <QWidget>

#include <memory>

class CTheDocument;
class GroupNamesFacesDataWidget;
class GroupNamesFacesImageWidget;
class GroupNamesManager;
class QSettings;
class QSplitter;

// The names editor of one group page: the photo with its face boxes over the rows, the name
// places and the subject lookup. It carries the row and name commands of the Names mode's Edit
// menu and the queries that enable them; the mode's view creates it over its manager and calls
// them. The split between photo and table is kept in the program's settings.
class GroupNamesFacesWidget : public QWidget {
    Q_OBJECT

public:
    // Neither the document nor the manager is owned.
    GroupNamesFacesWidget(CTheDocument* document, GroupNamesManager* manager, QWidget* parent = nullptr);
    ~GroupNamesFacesWidget() override;

    bool canFillRow() const;
    bool canDeleteRow() const;
    bool hasSelectedNames() const;
    bool canMoveRowUp() const;
    bool canMoveRowDown() const;
    bool canMoveNameUp() const;
    bool canMoveNameDown() const;
    bool canSetSubject() const;
    // Where a new name place goes: before the one selected name, or at the end of the one
    // selected row; (-1, -1) otherwise.
    QPair<int, int> insertPoint() const;

    // For the mode's view and the tests.
    GroupNamesFacesImageWidget* image() const { return imageWidget; }
    GroupNamesFacesDataWidget* data() const { return dataWidget; }
    QSplitter* split() const { return splitter; }

public slots:
    void clear();
    void addRow();
    void deleteRow();
    void moveRowDown();
    void moveRowUp();
    void insertRowName();
    void deleteRowNames();
    void orphanAllRowNames();
    void emptyRowNames();
    void revertRowNames();
    void moveRowNameDown();
    void moveRowNameUp();
    void setSubject(QString key);
    void addSubject(QString key);
    void addMissing();

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateEnabled();
    // The one selected row, or -1.
    int oneRow() const;
    // The one selected name, or (-1, -1).
    QPair<int, int> oneName() const;

    std::unique_ptr<QSettings> settings;
    CTheDocument* document;
    GroupNamesManager* manager;
    QSplitter* splitter;
    GroupNamesFacesImageWidget* imageWidget;
    GroupNamesFacesDataWidget* dataWidget;
};
