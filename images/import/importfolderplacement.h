#pragma once

#include "foundation/archive/objectid.h"

#include <QHash>
#include <QMultiHash>
#include <QString>

class CTheDocument;

// Puts imported images on the group pages of the folders their barcode texts name ("/%F" and
// a folder name, "/%K" and a folder key). A name names the one folder of that name the job had
// when the run started; when the job had none, or several, the run makes a new top-level
// folder of that name once and puts every later image of the text there. A folder gets a
// group page when it has none. Names and texts are compared exactly. User-interface thread
// only.
class ImportFolderPlacement {
public:
    // Forgets the folders the last run made and reads the job's folder names afresh.
    void Reset(CTheDocument& document);

    // Places the new image by the barcode text; with dontMatch the folder and its page are
    // made all the same, but the image is not put on the page.
    void Place(CTheDocument& document, const CObjectID& image, const QString& barcode, bool dontMatch);

private:
    QMultiHash<QString, CObjectID> m_foldersByName;
    QHash<QString, CObjectID> m_madeFolders; // barcode text to the folder this run made
};
