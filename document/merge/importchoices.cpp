/*
 * Keeps both sets of answers in function-local statics, changed through the returned references.
 */
#include "document/merge/importchoices.h"

JobFileImportChoices& TheJobFileImportChoices()
{
    static JobFileImportChoices choices;
    return choices;
}

OfferTargetKeys& TheOfferTargetKeys()
{
    static OfferTargetKeys keys;
    return keys;
}
