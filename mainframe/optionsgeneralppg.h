#pragma once

#include "mainframe/optionspage.h"

#include <optional>

class QLineEdit;
class QRadioButton;

// The units and size of the page views, the image-editing program, and how thumbnails are
// refreshed. The view size is kept in inches and shown in the unit chosen: whole
// millimetres, or inches with one decimal.
class COptionsGeneralPpg : public COptionsPage {
    Q_OBJECT

public:
    enum ItemId : int {
        IDC_IMPERIAL = 1301,
        IDC_METRIC = 1302,
        IDC_EDITOR = 1303,
        IDC_PICK_EDITOR = 1305,
        IDC_HEIGHT = 1306,
        IDC_WIDTH = 1307,
        IDC_RESIZE = 1312,
        IDC_RESAMPLE = 1313,
    };

    explicit COptionsGeneralPpg(COptionsDlg& sheet);

    bool OnOK() override;

protected:
    void OnInitDialog() override;

private:
    // Reads the edits in the unit they show; an edit that holds no number reads as 0.
    float ReadSize(const QLineEdit& edit) const;
    void ShowSizes(float width, float height, bool metric);
    void OnUnitsClicked();
    void OnPickEditor();

    QRadioButton* m_imperial;
    QRadioButton* m_metric;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QLineEdit* m_editor;
    QRadioButton* m_resize;
    QRadioButton* m_resample;
    // The unit the size edits show.
    bool m_showsMetric = false;
};
