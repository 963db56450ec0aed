// The details data view: the too-small notice, how its controls follow its size, the search
// reaching every page, and the customer buttons.
#include "details/detailsdataview.h"
#include "document/jobfile/jobfiletest.h"
#include "shell/controls/dialogitem.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A page that only records the filters it is given.
class FilterPage : public CDetailsDataView::CPage {
public:
    // Succeeds without building any controls; the tests hand the page straight to SetPage.
    bool Create(CDetailsDataView*, int) override { return true; }
    void ShowAll() override {}
    void ShowNone() override {}
    void ShowUnallocated() override {}
    void ShowFolder(const CObjectID&) override {}
    void ShowFamily(const CObjectID&) override {}
    void SelectObject(const CObjectID&) override {}
    void SetFilter(const QString& text) override { filters << text; }
    void SetCustomer(const QString&) override {}
    // Handles its own command only, and notes each command it is offered.
    bool OnCmdMsg(unsigned int id, CCmdUI*) override
    {
        offered.push_back(id);
        // False tells the view the command wasn't taken, so it goes on to another page; true ends
        // the search.
        return id == own;
    }
    // Kept in call order with repeats, so a test can check the number of calls as well as their
    // text.
    QStringList filters;
    unsigned int own = 0;
    std::vector<unsigned int> offered;
};

// Gives each test a shown view at its design size over a document with a back end but no open job.
// A test that needs a job opens it itself.
class DataView : public JobFileTest {
protected:
    void SetUp() override
    {
        // The back end belongs to the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object it doesn't own.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        view = std::make_unique<CDetailsDataView>(&document);
        ASSERT_TRUE(view->Create());
        // A child's isVisible is true only when its parents are shown as well, so the visibility
        // checks need the view itself on screen.
        view->show();
        QApplication::processEvents();
        view->resize(view->GetDesignSize());
    }
    void TearDown() override
    {
        // The view holds a pointer to the document, so it goes first, before the back end is
        // detached.
        view.reset();
        document.SetImpl(nullptr);
    }
    QWidget* Item(int id) { return FindDialogItem(view.get(), id); }

    std::unique_ptr<CDetailsDataView> view;
};

TEST_F(DataView, BelowItsDesignSizeShowsOnlyTheNotice)
{
    const QSize design = view->GetDesignSize();
    // Each size breaks one limit alone: one pixel too narrow at full height, then full width just
    // under three quarters of the height. A design height of 600 gives 600 * 3 / 4 - 1 = 449.
    for (const QSize size : {QSize(design.width() - 1, design.height()), QSize(design.width(), design.height() * 3 / 4 - 1)}) {
        view->resize(size);
        EXPECT_TRUE(view->IsTooSmall());
        EXPECT_FALSE(Item(CDetailsDataView::IDC_SEARCH)->isVisible());
        EXPECT_FALSE(Item(CDetailsDataView::IDC_TABS)->isVisible());
        EXPECT_FALSE(view->GetPage(CDetailsDataView::SubjectsPage)->isVisible());
        // Going back to the design size checks that the hidden controls return, and starts the
        // next size from the normal state.
        view->resize(design);
        EXPECT_FALSE(view->IsTooSmall());
        EXPECT_TRUE(Item(CDetailsDataView::IDC_SEARCH)->isVisible());
        EXPECT_TRUE(view->GetPage(CDetailsDataView::SubjectsPage)->isVisible());
    }
}

TEST_F(DataView, WiderViewWidensTheTabsAndTheCustomerBoxAndMovesItsButtons)
{
    // Both numbers are the change in pixels expected when the view gets 40 wider.
    struct Expected {
        int id;
        int widthGrows;
        int leftMoves;
    };
    std::map<int, QRect> before;
    // The boxes stretch in place, Edit and Clear keep their width and shift right, and New and the
    // search box stay as they are.
    const Expected expected[] = {{CDetailsDataView::IDC_TABS, 40, 0},         {CDetailsDataView::IDC_PAGE_PLACE, 40, 0},
                                 {CDetailsDataView::IDC_CUSTOMER_GROUP, 40, 0}, {CDetailsDataView::IDC_CUSTOMER, 40, 0},
                                 {CDetailsDataView::IDC_CUSTOMER_EDIT, 0, 40},  {CDetailsDataView::IDC_CUSTOMER_CLEAR, 0, 40},
                                 {CDetailsDataView::IDC_CUSTOMER_NEW, 0, 0},    {CDetailsDataView::IDC_SEARCH, 0, 0}};
    for (const Expected& control : expected)
        before[control.id] = Item(control.id)->geometry();
    view->resize(view->GetDesignSize() + QSize(40, 0));
    for (const Expected& control : expected) {
        const QRect now = Item(control.id)->geometry();
        // A box at left 10 and 200 wide must end at left 10 and 240 wide; a button at left 220
        // must end at left 260 with its width unchanged. The id is printed to tell which control
        // failed.
        EXPECT_EQ(now.width() - before[control.id].width(), control.widthGrows) << control.id;
        EXPECT_EQ(now.left() - before[control.id].left(), control.leftMoves) << control.id;
        EXPECT_EQ(now.top(), before[control.id].top()) << control.id;
    }
    // The page must follow the placeholder after the resize too, not only when it is first laid
    // out.
    EXPECT_EQ(view->GetPage(CDetailsDataView::SubjectsPage)->geometry(), Item(CDetailsDataView::IDC_PAGE_PLACE)->geometry());
}

TEST_F(DataView, SearchFiltersEveryPageAndTheClearButtonEmptiesIt)
{
    auto* other = new FilterPage;
    // Parenting the page to the view makes the view delete it in TearDown.
    other->setParent(view.get());
    // The subjects tab is the one showing, so this page proves that the filter reaches a hidden
    // page.
    view->SetPage(CDetailsDataView::FoldersPage, other);
    auto* search = static_cast<QLineEdit*>(Item(CDetailsDataView::IDC_SEARCH));
    // No events are processed before the click, so the filter has to be passed on at once. A
    // delayed one would miss "ann".
    search->setText(QStringLiteral("ann"));
    static_cast<QToolButton*>(Item(CDetailsDataView::IDC_CLEAR_SEARCH))->click();
    // The exact list also rules out a repeated call for one change, and a filter sent when the
    // page was set.
    EXPECT_EQ(other->filters, (QStringList{"ann", ""}));
    EXPECT_TRUE(search->text().isEmpty());
}

TEST_F(DataView, CommandsGoToTheShownPageFirstAndThenToTheOthers)
{
    auto* families = new FilterPage;
    auto* folders = new FilterPage;
    families->setParent(view.get());
    folders->setParent(view.get());
    families->own = 100;
    folders->own = 200;
    view->SetPage(CDetailsDataView::FamiliesPage, families);
    view->SetPage(CDetailsDataView::FoldersPage, folders);
    static_cast<QTabWidget*>(Item(CDetailsDataView::IDC_TABS))->setCurrentIndex(CDetailsDataView::FoldersPage);
    EXPECT_TRUE(folders->IsActive());
    EXPECT_FALSE(families->IsActive());
    EXPECT_FALSE(view->GetPage(CDetailsDataView::SubjectsPage)->IsActive());

    // The shown folders page is asked first and refuses 100, then the families page takes it, so
    // both have it on record.
    EXPECT_TRUE(view->OnCmdMsg(100, nullptr));
    EXPECT_EQ(folders->offered, (std::vector<unsigned int>{100}));
    EXPECT_EQ(families->offered, (std::vector<unsigned int>{100}));
    EXPECT_TRUE(view->OnCmdMsg(200, nullptr));
    // The folders page took 200 itself, so the families page was never offered it and its list
    // hasn't grown.
    EXPECT_EQ(families->offered, (std::vector<unsigned int>{100}));
    // No page takes 300, so the view reports it as not handled.
    EXPECT_FALSE(view->OnCmdMsg(300, nullptr));

    // The frame shows the mode, then hides it.
    view->SetActive(true);
    // The folders tab stays current throughout, so the page's active state here follows the mode
    // and not a tab change.
    EXPECT_TRUE(folders->IsActive());
    view->SetActive(false);
    EXPECT_FALSE(folders->IsActive());
}

TEST_F(DataView, AfterAnOpenOnlyNewIsEnabled)
{
    EXPECT_FALSE(Item(CDetailsDataView::IDC_CUSTOMER_NEW)->isEnabled());
    // The buttons are checked straight after this call with no events processed, so the view must
    // react to the new job within it. No customer is chosen, which leaves Edit and Clear disabled.
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("view.qzh")), 0, {}, false));
    EXPECT_TRUE(Item(CDetailsDataView::IDC_CUSTOMER_NEW)->isEnabled());
    EXPECT_FALSE(Item(CDetailsDataView::IDC_CUSTOMER_EDIT)->isEnabled());
    EXPECT_FALSE(Item(CDetailsDataView::IDC_CUSTOMER_CLEAR)->isEnabled());
}

} // namespace
