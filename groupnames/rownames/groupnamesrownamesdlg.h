#pragma once

#include "groupnames/rownames/rownamesdlg.h"

// The Names mode's row-names setup: the program's options of group row names, with the texts
// put before and after each name; OK stores them for every later titling of rows.
class GroupNamesRowNamesDlg : public RowNamesDlg {
    Q_OBJECT

public:
    explicit GroupNamesRowNamesDlg(QWidget* parent);

    // True when the user confirmed and the options were stored; Cancel stores nothing.
    bool runAndSave();
};
