#pragma once

#include "designengine/designelement.h"
#include "designengine/groupnameselements.h"
#include "storage/comptr.h"

#include <QDialog>

class CColourPicker;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Control ids of the group-names editors.
enum DesignEditGroupNamesControl : int {
    kFirstGapEditId = 2900,
    kSecondGapEditId = 2901,
    kNamesFaceId = 2902,
    kLabelsFaceId = 2903,
    kNamesBoldId = 2904,
    kNamesItalicId = 2905,
    kNamesUnderlineId = 2906,
    kNamesColourId = 2907,
    kLabelsBoldId = 2908,
    kLabelsItalicId = 2909,
    kLabelsUnderlineId = 2910,
    kLabelsColourId = 2911,
    kFirstGapSpinId = 2912,
    kSecondGapSpinId = 2913,
    kMaximumSizeSpinId = 2914,
    kScaleNamesOnlyId = 2915,
    kScaleNamesAndLabelsId = 2916,
    kSameTypefaceId = 2917,
    kSameColourId = 2918,
    kSampleId = 2919,
    kOverallHorizontalUsedId = 2920,
    kOverallHorizontalId = 2921,
    kOverallVerticalId = 2922,
    kLabelsAlignmentId = 2923,
    kNamesAlignmentId = 2924,
    kMaximumSizeId = 2925,
};

// The editor of a group-names block: the typeface, style and colour of its labels and of its
// names, one maximum size for both, what scales, the two gaps and the alignments, with a
// sample of the block drawn live from a copy. The element itself changes only on OK, which
// writes the settings and gives the block the sample rows; a face left empty or a setting the
// element refuses beeps and keeps the dialog open. The row block and the column block each
// have their own dialog (below); they differ in their captions and in the names alignment,
// which only the row block has.
class CGroupNamesBlockDlg : public QDialog {
    Q_OBJECT

public:
    ~CGroupNamesBlockDlg() override;

    // Edits the element modally: S_OK after OK, S_FALSE after Cancel, or the failure of
    // copying it. An element that is no design element is raised as E_POINTER; one that is
    // not a block of the dialog's kind opens nothing and gives E_NOINTERFACE.
    HRESULT EditElement(IUnknown* element);
    // EditElement's opening without the modal run: the dialog is filled and its sample drawn
    // from a copy, so that a host or a test shows it as it likes.
    HRESULT Open(IUnknown* element);

    void accept() override;

    QComboBox& FaceList(bool labels) const { return *(labels ? m_labelsFace : m_namesFace); }
    QAbstractButton& StyleButton(bool labels, int style) const { return *m_styles[labels ? 0 : 1][style]; }
    CColourPicker& ColourButton(bool labels) const { return *(labels ? m_labelsColour : m_namesColour); }
    QCheckBox& SameTypeface() const { return *m_sameTypeface; }
    QCheckBox& SameColour() const { return *m_sameColour; }
    QComboBox& MaximumSize() const { return *m_maximumSize; }
    // The maximum-size spin: up (steps > 0) to the whole number above the field's value,
    // down to the one below it, never below 0.1.
    void StepMaximumSize(int steps);
    QRadioButton& ScaleRadio(bool labelsToo) const { return *(labelsToo ? m_scaleBoth : m_scaleNames); }
    QLineEdit& GapEdit(bool first) const { return *(first ? m_firstGap : m_secondGap); }
    QCheckBox& OverallHorizontalUsed() const { return *m_overallHorizontalUsed; }
    QComboBox& AlignmentList(int id) const;
    QWidget& Sample() const;

protected:
    CGroupNamesBlockDlg(QWidget* parent, bool vertical);

    void paintEvent(QPaintEvent* event) override;

private:
    class SampleView;

    void BuildControls();
    void Fill(IGroupNamesBlock& block);
    void ConnectPreview();
    void UpdatePreview();
    // Writes the dialog into the block; false at the first field or setting that fails.
    bool Apply(IGroupNamesBlock& block) const;
    // The rows and names the dialog's sample shows, in place of the block's own.
    static HRESULT PutSampleRows(IGroupNamesBlock& block);

    const bool m_vertical;
    ComPtr<IDesignElement> m_element;
    ComPtr<IGroupNamesBlock> m_block;
    ComPtr<IDesignElement> m_copy;
    ComPtr<IGroupNamesBlock> m_copyBlock;
    bool m_initialised = false;

    QComboBox* m_labelsFace = nullptr;
    QComboBox* m_namesFace = nullptr;
    QAbstractButton* m_styles[2][3] = {};
    CColourPicker* m_labelsColour = nullptr;
    CColourPicker* m_namesColour = nullptr;
    QCheckBox* m_sameTypeface = nullptr;
    QCheckBox* m_sameColour = nullptr;
    QComboBox* m_maximumSize = nullptr;
    QRadioButton* m_scaleNames = nullptr;
    QRadioButton* m_scaleBoth = nullptr;
    QLineEdit* m_firstGap = nullptr;
    QLineEdit* m_secondGap = nullptr;
    QCheckBox* m_overallHorizontalUsed = nullptr;
    QComboBox* m_overallHorizontal = nullptr;
    QComboBox* m_overallVertical = nullptr;
    QComboBox* m_labelsAlignment = nullptr;
    QComboBox* m_namesAlignment = nullptr;
    SampleView* m_sample = nullptr;
};

// The row block's editor (template 602).
class CDesignEditGroupNamesDlg : public CGroupNamesBlockDlg {
    Q_OBJECT

public:
    explicit CDesignEditGroupNamesDlg(QWidget* parent = nullptr);
};

// The column block's editor (template 603).
class CDesignEditGroupNamesVerticalDlg : public CGroupNamesBlockDlg {
    Q_OBJECT

public:
    explicit CDesignEditGroupNamesVerticalDlg(QWidget* parent = nullptr);
};
