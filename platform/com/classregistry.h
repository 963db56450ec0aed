#pragma once

#include "com/unknown.h"

// Objects made by class id. Each component registers a factory for the classes it provides
// (normally once at start-up); CoCreateInstance then makes an object of a class wherever the
// program only knows the class id. Every class is an in-process one.

// Where an object may run (dwClsContext); only in-process classes exist here.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

constexpr HRESULT CLASS_E_NOAGGREGATION = win::detail::code(0x80040110);
constexpr HRESULT REGDB_E_CLASSNOTREG = win::detail::code(0x80040154);

// Makes a new object and puts an AddRef'd pointer to its interface riid into *ppv, or
// returns the failure with *ppv null (E_NOINTERFACE when the object lacks riid).
using ClassFactory = HRESULT (*)(REFIID riid, void** ppv);

// Makes factory the one for clsid, in place of any registered before. Thread-safe.
void RegisterClassFactory(REFCLSID clsid, ClassFactory factory);
// Forgets the factory of clsid; classes not registered are ignored.
void RevokeClassFactory(REFCLSID clsid);
// Whether a factory is registered for clsid. Thread-safe.
bool HasClassFactory(REFCLSID clsid);

// A new object of the class rclsid, asked for riid. E_POINTER for a null ppv;
// CLASS_E_NOAGGREGATION for an outer object (no class here can be aggregated);
// REGDB_E_CLASSNOTREG for a class without a factory or a context without in-process
// servers; otherwise what the factory returns.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv);

// Puts an object into its running state. Objects made here run from their creation, so a
// live object succeeds at once; E_INVALIDARG for a null object.
HRESULT OleRun(IUnknown* pUnknown);

// A new object of the class for any context, put into its running state and asked for riid:
// the outside engines' objects are made so. The first failure of the three steps.
HRESULT CreateRunningObject(REFCLSID rclsid, REFIID riid, void** ppv);
