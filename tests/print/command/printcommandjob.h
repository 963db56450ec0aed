#pragma once

#include "document/subjects/namingjob.h"
#include "document/templates/designcataloguesupport.h"
#include "foundation/archive/objectid.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

class CPrintGroupDlg;

// The group pages the print dialog and the print command are tried on, in the naming job:
// - "Hill School" (folder A): the default version on template Class, version "Large" on
//   Metric and version "Odd" on a template the catalogue does not have;
// - "Hill School, 12b" (folder B): the default version on Class, three extra copies;
// - "empty" (folder C, its name in small letters): the default version on Class;
// - "Zed" (a folder of its own): no template at all, so it cannot print.
// The job's template folder holds Class and Metric.
struct PrintableGroups {
    explicit PrintableGroups(NamingJob& job);

    // The catalogues read their folders only while the program's folder watchers run.
    DesignsChangeCounter watchers{false};
    QTemporaryDir templates;
    CObjectID hill;
    CObjectID room;
    CObjectID spare;
    CObjectID bare;
    std::int32_t large = 0;
    std::int32_t odd = 0;
};

// Chooses the version of that name in the dialog's list, as the user's pick does.
void ChooseVersion(CPrintGroupDlg& dialog, const QString& name);
