/*
 * Masks by position: 16 characters get their first 12 starred, four or fewer stay whole.
 */
#include "document/orders/cardnumber.h"

namespace {

constexpr int kCardCharactersShown = 4;

} // namespace

QString MaskedCardNumber(const QString& number)
{
    QString masked = number;
    for (int i = 0; i < masked.size() - kCardCharactersShown; ++i)
        masked[i] = u'*';
    return masked;
}
