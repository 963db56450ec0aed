/*
 * Wraps the engine's property calls so that a failed HRESULT leaves as an exception, and holds the
 * number conversions the editors share for display. Editors run their loads and saves through the
 * two handler functions at the end, where such exceptions are caught and logged.
 */
#include "design/editors/elementcalls.h"

#include "design/editors/designeditorslog.h"

#include "com/errorinfo.h"
#include "foundation/errors/errorbox.h"
#include "shell/controls/colourpicker.h"


#include <algorithm>
#include <cmath>
#include <functional>

void CheckCall(HRESULT hr)
{
    // Success codes other than S_OK, such as S_FALSE, pass without being raised.
    if (FAILED(hr))
        ThrowComError(hr);
}

oleauto::Variant ReadProperty(IDesignElement* element, const QString& name)
{
    oleauto::Variant value;
    CheckCall(element->GetProperty(reinterpret_cast<const char16_t*>(name.utf16()), value.Receive()));
    return value;
}

QString ReadTextProperty(IDesignElement* element, const QString& name)
{
    const oleauto::Variant value = ReadProperty(element, name);
    // The type is tested, not converted: a property holding a number reads as an empty string.
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

std::int16_t ReadShortProperty(IDesignElement* element, const QString& name)
{
    oleauto::Variant value = ReadProperty(element, name);
    if (value.vt() == VT_EMPTY)
        return 0;
    CheckCall(value.ChangeType(VT_I2));
    return value.get().iVal;
}

void WriteProperty(IDesignElement* element, const QString& name, const oleauto::Variant& value)
{
    CheckCall(element->SetProperty(reinterpret_cast<const char16_t*>(name.utf16()), value.get()));
}

void RemoveElementProperty(IDesignElement* element, const QString& name)
{
    CheckCall(element->RemoveProperty(reinterpret_cast<const char16_t*>(name.utf16())));
}

void WriteOrRemoveText(IDesignElement* element, const QString& name, const QString& text)
{
    if (text.isEmpty())
        RemoveElementProperty(element, name);
    else
        WriteProperty(element, name, oleauto::Variant(text));
}

int ShownWhole(double value)
{
    // The nudge grows with the value and points away from zero: 1523.9999 gains about 0.0015 and
    // shows as 1524, while 1523.99 still shows as 1523.
    const double nudge = 1e-6 * std::max(1.0, std::abs(value));
    return int(std::trunc(value + (value < 0 ? -nudge : nudge)));
}

int DegreesOfTurn(float turn)
{
    // A turn of 0.75 gives 270 and shows as -90; -0.25 goes through 270 to the same -90, and 0.5
    // shows as -180.
    const int degrees = ShownWhole(double(turn) * 360.0) % 360;
    const int positive = degrees < 0 ? degrees + 360 : degrees;
    return positive >= 180 ? positive - 360 : positive;
}

float TurnOfDegrees(int degrees)
{
    // The result is at least 0 and below 1, so -90 is stored as 0.75 and not as -0.25.
    return float(((degrees % 360) + 360) % 360) / 360.0f;
}

std::uint32_t ChosenColour(std::uint32_t pickerColour)
{
    return pickerColour == CColourPicker::kAutomatic ? 0 : pickerColour;
}

bool SaveUnderStandardHandler(const char* editor, const std::function<void()>& save)
{
    const bool saved = RunUnderStandardHandler(save);
    if (!saved)
        qCWarning(lcDesignEditors) << editor << "could not write the element; the dialog stays open";
    return saved;
}

void LoadUnderStandardHandler(const char* editor, const std::function<void()>& load)
{
    if (!RunUnderStandardHandler(load))
        qCWarning(lcDesignEditors) << editor << "could not read the whole element; it opens with what was read";
}
