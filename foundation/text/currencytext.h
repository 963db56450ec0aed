#pragma once

#include "foundation/text/oledatetime.h"

#include <QString>

// Money amounts shown and read in the user's regional settings (the locale of
// GetUserLocale).

// An empty text is a null amount; a text that is not an amount (or one too large) gives 0
// with the status invalid.
COleCurrency ParseCurrency(const QString& text);

// The amount in the locale's currency format ("$12.50"); empty for an amount that is not
// valid.
QString FormatCurrency(const COleCurrency& amount);
