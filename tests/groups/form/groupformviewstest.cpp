// The form pages' previews on a job file: what each cell shows and when the cells draw again.
#include "formjobs.h"

#include "document/documentevents.h"
#include "document/subjects/groupevents.h"
#include "document/subjects/namingjob.h"
#include "document/templates/designevents.h"
#include "groups/form/groupformimagesview.h"
#include "groups/groupsjobs.h"
#include "support/grouppages/grouppagesupport.h"
#include "imaging/units.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Counts the cells it draws.
class CountingImagesView : public CGroupFormImagesView {
public:
    using CGroupFormImagesView::CGroupFormImagesView;
    // The base class still paints after the count, so the tests that read pixels see the view's
    // real drawing.
    bool OnDrawCell(COwnerCellCtl* ctl, QPainter* dc, int index, const QRect& cell, const QRect& clip,
        int mode) override
    {
        // Calls with a negative index go through uncounted; drawn tells only the calls with an
        // index from 0 up.
        if (index >= 0)
            ++drawn;
        return CGroupFormImagesView::OnDrawCell(ctl, dc, index, cell, clip, mode);
    }
    int drawn = 0;
};

// A job file with the template "Class" in its catalogue, and three pages in folder A: "photo"
// with a red photo and a template the catalogue lacks, "designed" with a version "Large" on
// "Class", and "bare" with neither.
class ImagesViewTest : public CatalogueJobTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the naming job, the template and the pages below are all put
        // into the document it prepares.
        CatalogueJobTest::SetUp();
        m_naming = std::make_unique<NamingJob>(document);
        // The file has to be on disk before ReadTemplates, or the catalogue would not hold "Class"
        // when the view looks for it.
        ASSERT_TRUE(SaveGroupTemplate(templates.filePath(QStringLiteral("Class.qxw")), qyvImage::kUnitInches, 8.0, 10.0));
        ReadTemplates();

        QImage red(300, 200, QImage::Format_RGB32);
        red.fill(QColor(0xFF, 0, 0));
        photo = AddPage(document, m_naming->folderA, {}, {InsertGroupPhoto(document, red)});
        AddVersion(document, photo, QStringLiteral("Old"));
        // This is a copy of the page's versions, so the change of the layout counts only once
        // SetGroupVersions has stored it.
        CGroupVersions versions = document.GetGroupVersions(photo);
        versions.Default.PageLayout = QStringLiteral("Missing");
        document.SetGroupVersions(photo, versions);
        designed = AddPage(document, m_naming->folderB);
        // AddVersion gives the number read back from the document, and the tests pair it with the
        // page to name this version; they use 0 for the page itself.
        large = AddVersion(document, designed, QStringLiteral("Large"), QStringLiteral("Class"));
        bare = AddPage(document, m_naming->folderC);

        view = std::make_unique<CountingImagesView>(&document);
        view->resize(240, 300);
        view->show();
        // A window not yet exposed gets no paint events, and the counts of drawn cells would then
        // mean nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        // The view holds a pointer to the document, so it goes before the naming job and before
        // the base takes the document's job down.
        view.reset();
        m_naming.reset();
        CatalogueJobTest::TearDown();
    }

    QImage Shown(const GroupVersionRef& entry)
    {
        // The entry becomes the whole list, so its cell is the only one in the picture. grab()
        // paints at once and needs no turn of the event loop.
        view->SetGroups({entry});
        return view->GetCells()->grab().toImage();
    }
    void Settle()
    {
        // Paints still waiting are delivered first and the count is cleared after them; the other
        // way round they would be counted for the next step.
        QCoreApplication::processEvents();
        view->drawn = 0;
    }

    CObjectID photo;
    CObjectID designed;
    CObjectID bare;
    std::int32_t large = 0;
    std::unique_ptr<CountingImagesView> view;

private:
    std::unique_ptr<NamingJob> m_naming;
};

TEST_F(ImagesViewTest, AVersionOnACatalogueTemplateShowsThePrintedPage)
{
    const QImage shown = Shown({designed, large});
    // The caption is the page's title, the version's code in brackets and the template's name.
    EXPECT_EQ(view->CaptionOf({designed, large}), document.GetGroupTitle(designed) + " [Large] - Class");
    // The page's white sheet fills the middle of the cell.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));
}

TEST_F(ImagesViewTest, APageWithoutItsTemplateShowsItsPhotoFramed)
{
    const QImage shown = Shown({photo, 0});
    // The caption is the bare title: neither the version "Old" nor the absent template "Missing"
    // shows in it.
    EXPECT_EQ(view->CaptionOf({photo, 0}), document.GetGroupTitle(photo));
    // The whole photo is one red, so the middle pixel is red at whatever scale the photo is drawn.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0xFF, 0, 0));
}

TEST_F(ImagesViewTest, APageWithNeitherShowsTheGreyCell)
{
    const QImage shown = Shown({bare, 0});
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ImagesViewTest, APageChangeRedrawsOnlyItsOwnCells)
{
    view->SetGroups({{designed, large}, {photo, 0}});
    Settle();
    GroupChangedEvent other(photo);
    document.Fire(other);
    // Whatever the photo's event drew is dropped from the count here, so the 1 below belongs to
    // the event for the designed page alone. Two cells are listed; redrawing both would give 2.
    Settle();
    GroupChangedEvent own(designed);
    document.Fire(own);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->drawn, 1);
}

TEST_F(ImagesViewTest, CatalogueChangesInABurstRepaintOnce)
{
    view->SetGroups({{designed, large}});
    Settle();
    for (int i = 0; i < 3; ++i) {
        DesignsChange change;
        // The change is handed straight to the view. Events are processed after each one, so a
        // repaint made at once would be counted before the next change arrives.
        view->OnEvent(nullptr, change);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(view->drawn, 0);
    EXPECT_TRUE(view->GetCells()->IsRedrawPending());
    // The wait runs the event loop until the delayed redraw has been let go; the paint it asks for
    // may still be queued, hence the processEvents after it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view->GetCells()->IsRedrawPending(); }));
    QCoreApplication::processEvents();
    // One cell is listed, so three changes with a repaint each would have given 3.
    EXPECT_EQ(view->drawn, 1);
}

TEST_F(ImagesViewTest, ClosingTheJobEmptiesThePane)
{
    view->SetGroups({{designed, large}, {bare, 0}});
    EXPECT_EQ(view->GetCells()->GetCount(), 2);
    // Nothing is called on the view between the two counts, so it must empty itself when the job
    // closes.
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(view->GetCells()->GetCount(), 0);
    EXPECT_TRUE(view->GetGroups().empty());
}

} // namespace
