#pragma once

#include "../form/formjobs.h"

#include "foundation/errors/messagepresenter.h"
#include "groups/images/groupimagesframe.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

class CGroupImagesFoldersView;
class CGroupImagesView;
class QTreeWidgetItem;

// The Images mode's frame over the job, shown on its own, with three blank group images; the
// hot source listens at a socket of the test's own.
struct ImagesMode {
    explicit ImagesMode(CTheDocument& document);
    ~ImagesMode();

    CGroupImagesFoldersView& Tree() const;
    CGroupImagesView& View() const;
    QTreeWidgetItem* Item(const CObjectID& folder) const;
    // Makes the item current, as a click on it does.
    void Choose(QTreeWidgetItem* item) const;
    // The image ids of the view's cells, in cell order.
    std::vector<CObjectID> Cells() const;
    // The data a drag of the images from the page (empty: from all group images) carries, as
    // the view makes it; the view shows that page (or all images) afterwards.
    QByteArray DragData(const CObjectID& page, const std::vector<CObjectID>& dragged) const;

    CTheDocument& document;
    QTemporaryDir sockets;
    std::unique_ptr<CGroupImagesFrame> frame;
    std::vector<CObjectID> images;
};

// The SQL job of the test server, opened again as the program opens a job: the views hear of
// the opening, as the job database's back end tells them.
class ImagesOnSql : public FormOnSql {
protected:
    void Reopen() override;
};

// The page's images in page order.
std::vector<CObjectID> PageImages(CTheDocument& document, const CObjectID& page);

// Answers every question with the answer given and keeps its text, until it goes.
class Questions {
public:
    explicit Questions(QMessageBox::StandardButton answer);
    ~Questions();
    Questions(const Questions&) = delete;
    Questions& operator=(const Questions&) = delete;

    QStringList asked;

private:
    MessagePresenter m_previous;
};
