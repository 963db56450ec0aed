#pragma once

class QWidget;
struct DetailFieldSet;

// The detail fields sheet as the document sees it: the dialog library installs its sheet here
// at start-up, so that the back ends and the default-set editor can run it without knowing
// the dialog. User-interface thread only.
class DetailFieldsSheet {
public:
    virtual ~DetailFieldsSheet();

    // Shows the sheet modally on the parent over the set's five lists and four tag-code
    // records; true on OK, with the set holding what the user left in the sheet, false (the
    // set as given) otherwise.
    virtual bool Edit(QWidget* parent, DetailFieldSet& fieldSet) = 0;
};

// The installed sheet; none until the dialog library installs one. Not owned.
DetailFieldsSheet* GetDetailFieldsSheet();
// Installs the sheet (none uninstalls it); returns the one installed before.
DetailFieldsSheet* SetDetailFieldsSheet(DetailFieldsSheet* sheet);
