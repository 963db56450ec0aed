#pragma once

#include "com/errorinfo.h"
#include "com/unknown.h"
#include "designengine/designelement.h"
#include "oleauto/bstr.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <functional>

// The element calls of the editors: every failure is raised as a COM error, so that a dialog
// meets it in one guarded block and reports it with the standard error boxes.

// Raises the failure of a call.
void CheckCall(HRESULT hr);

// The object's interface; an object that does not answer it gives null (that is no error),
// any other failure of the query is raised.
template <class Interface>
ComPtr<Interface> QueryElement(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer;
    if (!object)
        return answer;
    const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(answer.ReleaseAndGetAddressOf()));
    if (hr != E_NOINTERFACE)
        CheckCall(hr);
    return answer;
}


// Named properties: a missing one reads as an empty value.
oleauto::Variant ReadProperty(IDesignElement* element, const QString& name);
// The property's text, or an empty string when it holds no text.
QString ReadTextProperty(IDesignElement* element, const QString& name);
// The property as a 16-bit integer (an absent one 0); a value that does not convert is raised.
std::int16_t ReadShortProperty(IDesignElement* element, const QString& name);
void WriteProperty(IDesignElement* element, const QString& name, const oleauto::Variant& value);
void RemoveElementProperty(IDesignElement* element, const QString& name);
// Stores a non-empty text, removes the property for an empty one.
void WriteOrRemoveText(IDesignElement* element, const QString& name, const QString& text);

// The whole part of a value the editors show as a whole number. A stored float or a product
// of decimal factors lands a hair below the whole number it stands for (6 × 25.4 × 10 is
// 1523.9999…), so a value within a millionth of the next whole number counts as that one.
int ShownWhole(double value);

// A stored angle (a fraction of a turn) in whole degrees from -180 to 179, as the editors show
// it, and back.
int DegreesOfTurn(float turn);
float TurnOfDegrees(int degrees);

// A colour a picker gives, its "automatic" value taken as black.
std::uint32_t ChosenColour(std::uint32_t pickerColour);

// Runs the save of an editor under the standard error boxes: true when it ran to its end. A
// failure is logged and reported, and the dialog stays open, so that the caller never takes a
// half-written element for a changed one.
bool SaveUnderStandardHandler(const char* editor, const std::function<void()>& save);
// The same for the loading, after which the dialog opens with what was read.
void LoadUnderStandardHandler(const char* editor, const std::function<void()>& load);
