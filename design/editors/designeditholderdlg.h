#pragma once

#include "design/editors/designelementdlg.h"
#include "design/editors/designtone.h"

#include "designengine/designelement.h"
#include "storage/comptr.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Control ids of the hole dialog beyond its tone part.
enum DesignEditHolderControl : int {
    kFillItemRadioId = 3265,
    kFillImageRadioId = 3266,
    kFillExplicitRadioId = 3510,
    kItemNameEditId = 3511,
    kItemNameLabelId = 3512,
    kPosesEditId = 3513,
    kNoBackgroundBoxId = 3560,
    kViewsEditId = 4255,
};

// The hole dialog: what a hole takes when a page is built (its fill mode, which the opener
// sets or the element keeps), the tone process of its image, whether the image goes without
// its background and the poses and views it matches on. It writes the element on OK and
// composes the hole's label from the settings; a write that fails is reported and the dialog
// stays open, so that the caller never takes a half-written hole for a changed one.
class CDesignEditHolderDlg : public CDesignElementDlg {
    Q_OBJECT

public:
    explicit CDesignEditHolderDlg(QWidget* parent = nullptr);

    // The hole to edit and the fill-mode restriction: -1 keeps the stored mode, 1 makes the
    // hole take the image, 0 the selected item design.
    void SetElement(IDesignElement* element, int fillRestriction);

    bool OnInitDialog() override;
    // Writes the element; stays open when a write fails.
    void accept() override;

    CDesignToneControls& Tone() const { return *m_tone; }
    QLineEdit& ItemNameEdit() const { return *m_itemName; }
    QLineEdit& PosesEdit() const { return *m_poses; }
    QLineEdit& ViewsEdit() const { return *m_views; }
    QCheckBox& NoBackgroundBox() const { return *m_noBackground; }
    QRadioButton& FillRadio(int position) const { return *m_fillRadios[position]; }

private:
    void DoDataExchange(bool save);
    void UpdateControls();
    void Load();
    void Save();

    ComPtr<IDesignElement> m_element;
    int m_fillRestriction = -1;
    int m_fillMode = -1;
    DesignTone m_toneValues;
    bool m_noBackgroundValue = false;
    QString m_itemValue;
    QString m_posesValue;
    QString m_viewsValue;
    // No field shows it: it is carried through as it was read.
    QString m_indexValue;
    bool m_initialised = false;

    QRadioButton* m_fillRadios[3] = {};
    QLabel* m_itemNameLabel = nullptr;
    QLineEdit* m_itemName = nullptr;
    CDesignToneControls* m_tone = nullptr;
    QCheckBox* m_noBackground = nullptr;
    QLineEdit* m_poses = nullptr;
    QLineEdit* m_views = nullptr;
};
