#pragma once

#include "foundation/errors/myexception.h"

#include <functional>

namespace testfailure {

// The code of the exception the call raises, S_OK when it raises none.
template <class Exception = CMyException>
HRESULT FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.GetHResult();
    }
    return S_OK;
}

} // namespace testfailure
