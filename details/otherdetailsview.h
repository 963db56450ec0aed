#pragma once

#include "document/details/detailsfields.h"
#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "shell/controls/gridctrl.h"

#include <QWidget>

#include <set>

class CTheDocument;
class DetailValues;

// The pane under the Details tree: the key, the tags, a folder's online flags and the detail
// values of the one object the tree chose (the job, a folder or a family), two columns of
// names and values. Each edit is stored in the document at once.
class COtherDetailsView : public QWidget, public EventSink {
    Q_OBJECT

public:
    static constexpr int IDC_GRID = 2710;
    // What the grid shows.
    enum ShownKind : int { KindNone = 0, KindJob = 1, KindFolder = 2, KindFamily = 3 };

    explicit COtherDetailsView(CTheDocument* document, QWidget* parent = nullptr);
    ~COtherDetailsView() override;

    void ShowJob();
    void ShowFolder(const CObjectID& folder);
    void ShowFamily(const CObjectID& family);
    // Shows nothing and disables the grid.
    void ClearGrid();
    // Shows the last object shown again, from the document's current values.
    void Refresh();

    ShownKind GetShownKind() const { return m_kind; }
    CGridCtrl* GetGrid() const { return m_grid; }
    // The rows of the fixed entries; -1 for an entry not shown.
    int GetKeyRow() const { return m_keyRow; }
    int GetTagsRow() const { return m_tagsRow; }
    int GetOnlineRow() const { return m_onlineRow; }
    int GetFirstFieldRow() const { return m_firstFieldRow; }

    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateGrid();
    // Fills the grid with the shown object; redrawing comes back on whatever the fill meets.
    void FillGrid();
    // A row of the fixed entries with its label; its index.
    int AddLabelRow(const QString& label);
    void AddFieldRow(const DetailFieldDef& field, const oleauto::Variant& value);
    QString ShownKey();
    std::set<QString> ShownTags();
    DetailValues ShownDetails();
    void StoreShownTags(const std::set<QString>& tags);
    void StoreShownDetails(const DetailValues& values);
    void OnNotify(const CGridCtrl::NotifyRecord& record);
    void OnBeginEdit(int row);
    void EditOnline(int row);
    void EditGraphic(int row);
    void OnEndEdit(int row, int column);
    void CommitRow(int row);
    // The graphic's source as the grid shows it.
    QString GraphicText(const QString& key);

    CTheDocument* m_document;
    CGridCtrl* m_grid = nullptr;
    ShownKind m_kind = KindNone;
    CObjectID m_folder;
    CObjectID m_family;
    int m_keyRow = -1;
    int m_tagsRow = -1;
    int m_onlineRow = -1;
    int m_firstFieldRow = -1;
    // The field list of the shown level, kept from the last fill: the field rows follow it.
    DetailFields m_fields;
};
