#pragma once

#include "document/orders/customer.h"
#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "shell/commandtarget.h"
#include "shell/controls/active.h"
#include "shell/controls/ownerctl.h"

#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

class CButtonST;
class CTheDocument;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The tabbed data view of the Details mode: a search box over the subjects, families and
// folders pages, and the customer box for subsequent orders beneath them. The frame tells it
// what the tree chose (ShowAll, ShowFolder, ...) and passes it every page in turn; commands
// go to the shown page first, so that a command only one page knows reaches it from any tab.
// Below its design size the view shows only a note asking for more room.
class CDetailsDataView : public QWidget, public CActive, public EventSink, public CCmdTarget {
    Q_OBJECT

public:
    // The base of the view's pages: a child window of the view with the operations the view
    // passes on. Each page lists the objects of its kind in the scope the tree chose.
    class CPage : public QWidget, public CActive, public EventSink, public CCmdTarget {
    public:
        CPage() = default;
        // Builds the page's window and grid under the view and connects the page to the
        // application's and the document's events.
        virtual bool Create(CDetailsDataView* parent, int id) = 0;
        virtual void ShowAll() = 0;
        virtual void ShowNone() = 0;
        virtual void ShowUnallocated() = 0;
        virtual void ShowFolder(const CObjectID& folder) = 0;
        virtual void ShowFamily(const CObjectID& family) = 0;
        // Selects the object's row and brings it into view, unless it is already the focus row.
        virtual void SelectObject(const CObjectID& object) = 0;
        // Shows only the rows whose texts hold the text; an empty text shows every row.
        virtual void SetFilter(const QString& text) = 0;
        virtual void SetCustomer(const QString& customer) = 0;
    };

    // The box that shows the customer of subsequent orders: sunken and button-coloured while
    // there is none, else the key in a dark badge followed by the customer's name and place.
    class CCustomerCtl : public COwnerCtl {
    public:
        explicit CCustomerCtl(QWidget* parent = nullptr);
        void Clear();

        QString m_key;
        CCustomer m_customer;

    protected:
        void DoPaint(QPainter* dc, const QRect& client, const QRect& paint) override;

    private:
        QFont m_bold;
        QFont m_normal;
    };

    // The control ids of the form.
    enum ControlId : int {
        IDC_SEARCH = 4201,
        IDC_CLEAR_SEARCH = 4202,
        IDC_PAGE_PLACE = 3020,
        IDC_TABS = 3018,
        IDC_CUSTOMER_GROUP = 4310,
        IDC_CUSTOMER_NEW = 4314,
        IDC_CUSTOMER = 4311,
        IDC_CUSTOMER_EDIT = 4312,
        IDC_CUSTOMER_CLEAR = 4313,
    };
    enum PageIndex : int { SubjectsPage = 0, FamiliesPage = 1, FoldersPage = 2 };

    CDetailsDataView(CTheDocument* document, QWidget* parent = nullptr);
    ~CDetailsDataView() override;

    // Builds the form, its tabs and pages; false when the form cannot be made.
    bool Create();

    CTheDocument& GetDocument() const { return *m_document; }

    void ShowAll();
    void ShowNone();
    void ShowUnallocated();
    void ShowFolder(const CObjectID& folder);
    void ShowFamily(const CObjectID& family);
    void SelectObject(const CObjectID& object);

    // The page of a tab; null where no page of that kind is built.
    CPage* GetPage(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    // Puts a page into its tab's slot in place of the one the view built.
    void SetPage(int index, CPage* page);
    // The form's size in pixels, from its size in dialog units.
    QSize GetDesignSize() const { return m_designSize; }
    bool IsTooSmall() const { return m_tooSmall; }
    QString GetCustomer() const { return m_customerId; }

    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
    bool OnEvent(EventSource* source, Event& event) override;

protected:
    void OnActivate(bool active) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTabChange();
    void OnSearchChange();
    void OnClearSearch();
    void LayoutControls();
    void PlacePages();
    void UpdateCustomerButtons();
    void ClearCustomer();
    template <class Step>
    void ForEachPage(Step step) const;

    CTheDocument* m_document;
    std::array<CPage*, 3> m_pages{};
    QString m_customerId;
    CCustomerCtl* m_customer = nullptr;
    QLineEdit* m_search = nullptr;
    CButtonST* m_clear = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_place = nullptr;
    QGroupBox* m_group = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_clearCustomer = nullptr;

    bool m_tooSmall = true;
    bool m_layoutRecorded = false;
    QSize m_designSize;
    QHash<QWidget*, QRect> m_recorded;
};
