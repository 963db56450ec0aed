/*
 * Answers the engine's preliminary questions from two properties and an access value fixed at
 * construction. Each getter checks its out pointer before writing, so a null one is reported as an
 * error and nothing is touched.
 */
#include "foundation/graphics/bitmapprocess.h"

#include "oleauto/bstr.h"
#include "oleauto/variant.h"

BitmapProcess::BitmapProcess(std::int16_t firstProperty, std::int16_t secondProperty, std::int32_t access)
    : m_properties{firstProperty, secondProperty}
    , m_access(access)
{
}

HRESULT BitmapProcess::GetName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = SysAllocString(u"");
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT BitmapProcess::GetProperty(std::int16_t index, VARIANT* value)
{
    if (!value)
        return E_POINTER;
    // Initialising first is what leaves VT_EMPTY for an index other than 0 or 1; such an index
    // still succeeds with S_OK.
    VariantInit(value);
    if (index == 0 || index == 1) {
        value->vt = VT_I2;
        value->iVal = m_properties[index];
    }
    return S_OK;
}

HRESULT BitmapProcess::GetLineOrder(std::int32_t* order)
{
    if (!order)
        return E_POINTER;
    *order = qyvImage::kLinesTopDown;
    return S_OK;
}

HRESULT BitmapProcess::GetPixelLayout(qyvImage::RasterLayout* layout)
{
    if (!layout)
        return E_POINTER;
    *layout = {2, 1, 0};
    return S_OK;
}

HRESULT BitmapProcess::GetLineAccess(std::int32_t* access)
{
    if (!access)
        return E_POINTER;
    *access = m_access;
    return S_OK;
}
