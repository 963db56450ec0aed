#include "foundation/systemmessagea.h"

#include "codepage/codepage.h"
#include "win/systemmessage.h"

bool FormatSystemMessageA(HRESULT code, std::string& text)
{
    text = codepage::ToAnsi(win::SystemMessageText(code));
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return !text.empty();
}
