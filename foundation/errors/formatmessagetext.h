#pragma once

#include "win/hresult.h"

#include <QString>
#include <QStringList>

// The system's message text for the id with its inserts filled from the arguments, for
// callers that cannot go on without the text: throws CMyException with the failure as an
// HRESULT when there is no text or an insert has no argument.
QString FormatMessageText(HRESULT messageId, const QStringList& arguments);
