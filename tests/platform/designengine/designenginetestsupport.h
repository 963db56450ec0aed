#pragma once

#include "designengine/designpage.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QByteArray>
#include <QColor>

namespace designenginetest {

// Registers the imaging and design engines once.
void RegisterEngines();

ComPtr<IDesignPage> NewPage();
ComPtr<IDesignElement> ElementOf(IUnknown* object);
// A bitmap element holding a width × height picture of one colour.
ComPtr<IDesignElement> NewBitmapElement(int width, int height, QColor colour);
// A metafile element holding the bytes (kept whole by the vector drawing).
ComPtr<IDesignElement> NewMetafileElement(const QByteArray& bytes);
// Everything the element stores, the means of comparing two elements whole.
QByteArray DataOf(IUnknown* element);

oleauto::Variant Index(std::int16_t index);
oleauto::Variant Name(const QString& name);
oleauto::Variant Object(IUnknown* object);

} // namespace designenginetest
