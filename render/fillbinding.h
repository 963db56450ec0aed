#pragma once

class CInfoSource;
class IFillElement;

// A fill's two colours taken from the fields its "color1field" and "color2field" properties
// name ("scope:key" or "key"), each field's value read as format directives. Only a field
// that gives a colour changes its colour; when one does, the fill gets the colours and a new
// identity together, and a fill that cannot take a new identity keeps its colours (its look
// would no longer match its identity). infoSource must not be null; a failing engine call is
// raised as its COM error.
void BindFillColours(IFillElement* element, CInfoSource* infoSource);
