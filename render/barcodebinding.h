#pragma once

class CInfoSource;
class IBarcodeElement;
class IQrCodeElement;

// A barcode's text with its '@' field codes replaced by the source's values. The text is set
// again and the identity replaced even when nothing in it changed, so that a barcode's look
// always follows from its bound text. infoSource must not be null; a failing engine call is
// raised as its COM error.
void BindBarcodeText(IBarcodeElement* element, CInfoSource* infoSource);
void BindBarcodeText(IQrCodeElement* element, CInfoSource* infoSource);
