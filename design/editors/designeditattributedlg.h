#pragma once

#include "design/editors/designelementdlg.h"
#include "design/editors/designtone.h"

#include "designengine/holderelements.h"
#include "storage/comptr.h"


class QLineEdit;
class QPushButton;

constexpr int kHolderLabelEditId = 3044;

// The labeled holder dialog: the holder's label, which it also takes as its name, and the
// tone process of the image it will hold. OK needs a label. A write that fails is reported
// and the dialog stays open.
class CDesignEditAttributeDlg : public CDesignElementDlg {
    Q_OBJECT

public:
    explicit CDesignEditAttributeDlg(QWidget* parent = nullptr);

    void SetElement(ILabeledHolder* element);

    bool OnInitDialog() override;
    void accept() override;

    QLineEdit& LabelEdit() const { return *m_label; }
    CDesignToneControls& Tone() const { return *m_tone; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    void UpdateControls();
    void Save();

    ComPtr<ILabeledHolder> m_element;
    ComPtr<IProcessHolder> m_holder;
    DesignTone m_toneValues;
    QLineEdit* m_label = nullptr;
    CDesignToneControls* m_tone = nullptr;
    QPushButton* m_ok = nullptr;
};
