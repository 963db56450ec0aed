#pragma once

#include <QString>

// A card number may come with an order in full; what the program stores never keeps more than
// its last four characters, the rest masked with "*". A number masked before comes through
// unchanged.
QString MaskedCardNumber(const QString& number);
