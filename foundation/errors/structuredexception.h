#pragma once

#include "win/hresult.h"

// A failure of the system's own services that the program cannot go on from. It is no
// standard exception, so the handlers' last resort reports it as unexpected.
class StructuredException {
public:
    explicit StructuredException(DWORD code)
        : m_code(code)
    {
    }
    DWORD GetCode() const { return m_code; }

private:
    DWORD m_code;
};
