/*
 * Puts the Images mode's frame over a test's job and reads back what its tree and view show. The
 * blank images enter the job before the frame is created, and the frame is shown and active before
 * a test works with it. Apart from that, one class answers messages in the user's place for as
 * long as its object lives, and the job kind on SQL announces each reopening to the views.
 */
#include "groupimagesmode.h"

#include "document/documentevents.h"
#include "document/groups/groupimages.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "groups/images/groupimagesfoldersview.h"
#include "groups/images/groupimagesview.h"
#include "shell/mytreectrl.h"

#include <gtest/gtest.h>

#include <QApplication>

ImagesMode::ImagesMode(CTheDocument& job)
    : document(job)
{
    for (int i = 0; i < 3; ++i)
        images.push_back(document.InsertImage(kGroupImages, -1, NewImageData(), 0, ImageColorSettings()));
    frame = std::make_unique<CGroupImagesFrame>(&document, sockets.filePath(QStringLiteral("hot")));
    EXPECT_TRUE(frame->Create());
    frame->resize(900, 600);
    frame->ShowFrame();
    // Qt gives keyboard focus only inside the active window, and the tests call setFocus on the
    // tree and the cells.
    QApplication::setActiveWindow(frame.get());
}

ImagesMode::~ImagesMode() = default;

CGroupImagesFoldersView& ImagesMode::Tree() const
{
    return *frame->GetFoldersView();
}

CGroupImagesView& ImagesMode::View() const
{
    return *frame->GetImagesView();
}

QTreeWidgetItem* ImagesMode::Item(const CObjectID& folder) const
{
    return Tree().FindFolderItem(folder);
}

void ImagesMode::Choose(QTreeWidgetItem* item) const
{
    Tree().GetTree()->setCurrentItem(item);
}

std::vector<CObjectID> ImagesMode::Cells() const
{
    std::vector<CObjectID> cells;
    for (int index = 0; index < View().GetListCtl()->GetCount(); ++index)
        cells.emplace_back(View().GetImageIdAt(index));
    return cells;
}

QByteArray ImagesMode::DragData(const CObjectID& page, const std::vector<CObjectID>& dragged) const
{
    if (page.isEmpty())
        View().ShowAll();
    else
        View().ShowGroup(page);
    return View().ImageIdsDragData(QList<CObjectID>(dragged.begin(), dragged.end()));
}

void ImagesOnSql::Reopen()
{
    FormOnSql::Reopen();
    // Fired after the base has opened the job again, so that listeners read the reopened job.
    FileOpenEvent opened;
    Document().Fire(opened);
}

std::vector<CObjectID> PageImages(CTheDocument& document, const CObjectID& page)
{
    return document.GetGroupImages(page).GetImageIds();
}

Questions::Questions(QMessageBox::StandardButton answer)
{
    // The presenter holds this object's address, so the destructor must put the earlier one back.
    // Nested objects work because the inner one goes first.
    m_previous = SetMessagePresenter([this, answer](const UserMessage& message) {
        asked.append(message.text);
        return answer;
    });
}

Questions::~Questions()
{
    SetMessagePresenter(m_previous);
}
