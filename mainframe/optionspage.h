#pragma once

#include "shell/controls/dialogitem.h"

#include <QWidget>

class COptionsDlg;

// One page of the options sheet. A page fills its controls the first time it is shown and
// takes them back only when the sheet ends with OK; a page never shown leaves everything
// as it was.
class COptionsPage : public QWidget {
    Q_OBJECT

public:
    COptionsPage(COptionsDlg& sheet, const QString& caption);

    // The page's tab.
    const QString& Caption() const { return m_caption; }

    // Fills the controls, once.
    void Activate();
    bool WasShown() const { return m_shown; }
    // Takes the controls; false keeps the sheet open on this page.
    virtual bool OnOK() = 0;

protected:
    virtual void OnInitDialog() = 0;
    COptionsDlg& Sheet() const { return m_sheet; }

private:
    COptionsDlg& m_sheet;
    QString m_caption;
    bool m_shown = false;
};

// Names a control by its item id, for the code and the tests that find it by that id.
template <typename Widget>
Widget* Identified(Widget* widget, int id)
{
    SetDialogItemId(widget, id);
    return widget;
}
