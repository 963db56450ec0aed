#pragma once

#include "document/templates/designcataloguesupport.h"
#include "foundation/errors/messagepresenter.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class CTheDocument;
class Faces;

// The road of a group day through the entry points its menu items call, on an open job, for
// the road's tests and its benchmark; messages put to the user are kept and answered OK.
class RoadSteps {
public:
    explicit RoadSteps(CTheDocument& document);
    ~RoadSteps();
    RoadSteps(const RoadSteps&) = delete;
    RoadSteps& operator=(const RoadSteps&) = delete;

    // File > Import of the class list.
    void ImportClassList(const QString& file);
    // The images from disk dialog over the folder, barcodes from EXIF data, every image with
    // its own; waits for the run's end and gives the dialog's result text.
    QString ImportGroupPhotos(const QString& folder);
    // Each group page takes the template, as the page details give it.
    void UseTemplateOnEveryPage(const QString& templateFolder, const QString& templateName);
    // The Names mode's detect and recognise over every group page.
    void DetectNamesOnEveryPage(Faces& engine);
    // The print command on every group page, a PDF file each into the folder; the files.
    QStringList PrintEveryPage(const QString& folder);

    QStringList messages;

private:
    CTheDocument& m_document;
    // The catalogues read their folders only while the program's folder watchers run, which
    // they do for the whole of a run of the program.
    const DesignsChangeCounter m_watchers{false};
    QWidget m_mainWindow;
    // The job's template folder, which the catalogue reads while the print runs.
    QString m_templateFolder;
    MessagePresenter m_previous;
};
