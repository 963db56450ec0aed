#pragma once

#include "mainframe/optionspage.h"

#include <functional>

class CTheDocument;

// What new job files without a workspace start from: the aspect-ratio guides and the detail
// fields, edited here or taken from an existing job file. The buttons act at once; the
// sheet's Cancel does not undo them.
class COptionsDefaultPpg : public COptionsPage {
    Q_OBJECT

public:
    enum ItemId : int {
        IDC_EDIT_ASPECT_RATIOS = 1308,
        IDC_IMPORT_ASPECT_RATIOS = 1309,
        IDC_EDIT_DETAIL_FIELDS = 3060,
        IDC_IMPORT_DETAIL_FIELDS = 3061,
    };

    explicit COptionsDefaultPpg(COptionsDlg& sheet);

    bool OnOK() override { return true; }

    void OnEditAspectRatios();
    void OnImportAspectRatios();
    void OnEditDetailFields();
    void OnImportDetailFields();

protected:
    void OnInitDialog() override {}

private:
    // Lets the user pick a job file, opens it in a document of its own and hands the job to
    // take; a failure is reported with the standard boxes and changes nothing.
    void ImportFromJobFile(unsigned titleId, const std::function<void(CTheDocument&)>& take);
};
