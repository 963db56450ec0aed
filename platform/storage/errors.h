#pragma once

#include "storage/storagelog.h"
#include "win/hresult.h"

#include <exception>
#include <new>

namespace storage {

// Failures inside the layer travel as this exception and become the HRESULT of the public
// call at its boundary (Guarded), so that deep helpers need not pass codes back by hand.
class StorageError : public std::exception {
public:
    explicit StorageError(HRESULT code) : code_(code) {}
    HRESULT code() const { return code_; }
    const char* what() const noexcept override { return "structured storage failure"; }

private:
    HRESULT code_;
};

[[noreturn]] inline void Fail(HRESULT code) { throw StorageError(code); }

inline void Check(HRESULT code)
{
    if (FAILED(code))
        Fail(code);
}

// Runs a call body and turns what it throws into the call's result.
template <class Body>
HRESULT Guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const StorageError& e) {
        return e.code();
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::exception& e) {
        qCWarning(lcStorage) << "unexpected failure in a storage call:" << e.what();
        return STG_E_UNKNOWN;
    } catch (...) {
        qCWarning(lcStorage) << "unexpected failure of an unknown kind in a storage call";
        return STG_E_UNKNOWN;
    }
}

} // namespace storage
