#pragma once

#include "oleauto/variantvalue.h"

#include <QString>

// How a typed cell's text and value belong together: the text a value is shown as and the
// value a typed text stands for. Kinds are GridTypes::CellKind values.

// A carriage return is kept in cell texts as the pilcrow sign, so that a one-line editor and
// the drawing show it; these turn one form into the other.
QString StoreCellReturns(const QString& text);
QString RestoreCellReturns(const QString& text);

// The value a text gives for a String, Integer, Real, Date or Currency cell; empty for an
// empty text, for a text that is no date or amount, and for every other kind. Integer and
// Real read the leading number and give 0 when there is none.
oleauto::Variant ParseCellText(int kind, const QString& text);

// The text of a value for a String, Integer, Real (decimals places), Date or Currency cell;
// empty for an empty value, for one that does not convert and for every other kind.
QString FormatCellValue(int kind, int decimals, const oleauto::Variant& value);

QString FormatStringValue(const oleauto::Variant& value);
QString FormatIntegerValue(const oleauto::Variant& value);
// Fixed point with exactly that many decimals after the point; with none the text ends in
// the point.
QString FormatRealValue(const oleauto::Variant& value, int decimals);
QString FormatDateValue(const oleauto::Variant& value);
QString FormatCurrencyValue(const oleauto::Variant& value);

inline bool IsEmptyValue(const oleauto::Variant& value)
{
    return value.vt() == VT_EMPTY;
}

// The value read as a boolean by the standard conversion; false (and *ok false) when it
// cannot be.
bool ValueAsBool(const oleauto::Variant& value, bool* ok = nullptr);

// Same type and equal content; strings compare by length and characters. This is how list
// entries are matched to cell values and how editors tell whether a value changed.
bool SameValue(const oleauto::Variant& a, const oleauto::Variant& b);
