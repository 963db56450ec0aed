#pragma once

#include "mainframe/optionspage.h"

class CTextListEditor;

// The names of the rows of group composites, in order, for the group-names views.
class COptionsGroupRowsPpg : public COptionsPage {
    Q_OBJECT

public:
    enum ItemId : int {
        IDC_ROWS = 3377,
        IDC_UP = 3378,
        IDC_DOWN = 3379,
        IDC_NEW = 3380,
        IDC_REMOVE = 3381,
    };

    explicit COptionsGroupRowsPpg(COptionsDlg& sheet);

    bool OnOK() override;
    CTextListEditor& Editor() const { return *m_editor; }

protected:
    void OnInitDialog() override;

private:
    CTextListEditor* m_editor;
};
