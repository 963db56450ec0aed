#pragma once

#include "design/editors/designelementdlg.h"

#include "designengine/barcodeelements.h"
#include "storage/comptr.h"


class CColourPicker;
class CMenuList;
class QLineEdit;
class QRadioButton;

// Control ids of the barcode dialog.
enum DesignEditBarcodeControl : int {
    kBarcodeTypeListId = 3041,
    kBarcodeTextEditId = 3042,
    kCharactersPerInchEditId = 3043,
    kBarColourId = 3277,
    kAlignLeftRadioId = 3415,
    kAlignCentreRadioId = 3416,
    kAlignRightRadioId = 3417,
};

// The barcode dialog, over a linear barcode (its symbology, text, characters per inch, colour
// and, where the element has one, its alignment) or a QR code (its text and colour). The
// text is stored as typed; the element turns it into bars. A write that fails is reported
// and the dialog stays open.
class CDesignEditBarcodeDlg : public CDesignElementDlg {
    Q_OBJECT

public:
    explicit CDesignEditBarcodeDlg(QWidget* parent = nullptr);

    // A linear barcode; its alignment interface is asked for at once (an element without one
    // is no error; any other failure is raised).
    void SetBarcodeElement(IBarcodeElement* element);
    void SetQrElement(IQrCodeElement* element);

    bool OnInitDialog() override;
    void accept() override;

    CMenuList& TypeList() const { return *m_type; }
    QLineEdit& TextEdit() const { return *m_text; }
    QLineEdit& CharactersPerInchEdit() const { return *m_charactersPerInch; }
    CColourPicker& ColourButton() const { return *m_colour; }
    QRadioButton& AlignmentRadio(int alignment) const { return *m_alignment[alignment]; }

private:
    void Save();
    int CheckedAlignment() const;

    ComPtr<IBarcodeElement> m_barcode;
    ComPtr<IElementAlignment> m_alignmentHolder;
    ComPtr<IQrCodeElement> m_qrCode;
    CMenuList* m_type = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_charactersPerInch = nullptr;
    CColourPicker* m_colour = nullptr;
    QRadioButton* m_alignment[3] = {};
};
