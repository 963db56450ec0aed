#pragma once

#include "win/hresult.h"

#include <QString>
#include <QStringList>

struct SharpenValues;

// The system's message text for a message id (an HRESULT, or a Win32 error code), with every
// trailing carriage return and line feed removed. With arguments, the inserts %1, %2, ... take
// them in order ("%%" stands for a percent sign); without, inserts stay in the text as they are.
// On failure the result is false, the text is left unchanged and the error code says why.
bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text);
bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text, DWORD& error);

// FormatSystemMessageW with the arguments filled in, for callers that cannot go on without the
// text: throws CMyException with the failure as an HRESULT when the system has no text.
QString FormatMessageText(HRESULT messageId, const QStringList& arguments);

// The sharpen values of a settings group, kept in the subsection "Sharpen" of its section.
void LoadSharpenValues(const QString& section, SharpenValues& values);
void SaveSharpenValues(const QString& section, const SharpenValues& values);
