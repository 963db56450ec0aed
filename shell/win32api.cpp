#include "shell/win32api.h"

#include "foundation/myexception.h"
#include "foundation/sharpenvalues.h"
#include "win/systemmessage.h"
#include "win/win32error.h"

namespace {

// The system's answer when its table has no text for an id.
constexpr DWORD kMessageNotFound = 317;

// Fills "%1".."%99" from the arguments; an insert without an argument is an error, as the
// system refuses to read past the arguments it was given.
bool FillInserts(const QString& pattern, const QStringList& arguments, QString& out)
{
    out.clear();
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != u'%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const QChar next = pattern.at(i + 1);
        if (!next.isDigit() || next == u'0') {
            out += next;
            ++i;
            continue;
        }
        int number = next.digitValue();
        ++i;
        if (i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            number = number * 10 + pattern.at(i + 1).digitValue();
            ++i;
        }
        if (number > arguments.size())
            return false;
        out += arguments.at(number - 1);
    }
    return true;
}

QString MakeProfileSubsection(const QString& section, const QString& name)
{
    return section + u'\\' + name;
}

} // namespace

bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text, DWORD& error)
{
    QString message = win::SystemMessageText(code);
    if (message.isEmpty()) {
        error = kMessageNotFound;
        return false;
    }
    if (arguments) {
        QString filled;
        if (!FillInserts(message, *arguments, filled)) {
            error = ERROR_INVALID_PARAMETER;
            return false;
        }
        message = filled;
    }
    while (message.endsWith(u'\r') || message.endsWith(u'\n'))
        message.chop(1);
    text = message;
    error = ERROR_SUCCESS;
    return true;
}

bool FormatSystemMessageW(HRESULT code, const QStringList* arguments, QString& text)
{
    DWORD error = ERROR_SUCCESS;
    return FormatSystemMessageW(code, arguments, text, error);
}

QString FormatMessageText(HRESULT messageId, const QStringList& arguments)
{
    QString text;
    DWORD error = ERROR_SUCCESS;
    if (!FormatSystemMessageW(messageId, &arguments, text, error)) {
        const auto asValue = static_cast<HRESULT>(error);
        throw CMyException(asValue <= 0 ? asValue : HRESULT_FROM_WIN32(error), nullptr, "win32api", 208);
    }
    return text;
}

void LoadSharpenValues(const QString& section, SharpenValues& values)
{
    values.Load(MakeProfileSubsection(section, QStringLiteral("Sharpen")));
}

void SaveSharpenValues(const QString& section, const SharpenValues& values)
{
    values.Save(MakeProfileSubsection(section, QStringLiteral("Sharpen")));
}
