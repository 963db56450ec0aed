#pragma once

#include "designengine/designelement.h"
#include "designengine/textelements.h"
#include "storage/comptr.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>

// What the text editor does to a text object apart from its window: how it shows and reads
// sizes and opacities, how its size arrows step a selection, and how it turns a curved text
// into a text object to edit and back. Failing element calls are raised as COM errors
// (elementcalls.h).

// A raw size as the editor shows it: in the unit of the size extent (kind 2 as percent of
// the extent's width, 3 inches, 4 millimetres, 5 twips), or as the raw number for any other
// kind and whenever inUnits is false.
QString ShownTextSize(double raw, const PageExtent& extent, bool inUnits);
// The raw size a typed text stands for (its leading number, in the shown unit); nothing for
// a number below 0.1 before or after the conversion.
std::optional<double> TypedTextSize(const QString& text, const PageExtent& extent, bool inUnits);
// Opacity 0 … 255 as a whole percent ("50%"), and a typed percent back (clamped to 0 … 255).
QString ShownOpacity(std::uint16_t opacity);
std::uint16_t TypedOpacity(const QString& text);

// Adds step to the size of every run of one size in [start, end), each on its own and never
// below 0.1; an empty range steps the insertion format.
void StepRunSizes(IDesignText& text, std::int32_t start, std::int32_t end, double step);

// The tool bar's fields for a selection [start, end) (ordered; empty for the caret): each
// field empty, indeterminate or absent where the selection is not uniform in it.
struct TextSelectionShown {
    QString face;
    QString size;
    // Off only when fit to frame would overrule whatever size is typed: with the whole text
    // selected the frame alone decides the size, so a typed one would be thrown away.
    bool sizeEnabled = true;
    Qt::CheckState bold = Qt::Unchecked;
    Qt::CheckState italic = Qt::Unchecked;
    Qt::CheckState underline = Qt::Unchecked;
    std::optional<std::uint32_t> colour;
    QString opacity;
    std::optional<std::uint32_t> alignment;
};
TextSelectionShown ShowSelection(IDesignTextLayout& text, std::int32_t start, std::int32_t end, bool sizesInUnits);

// Sets the format's masked fields on [start, end), or on the insertion format for an empty
// selection, so that what the user picks applies to what is typed next.
void ApplyCharFormat(IDesignText& text, std::int32_t start, std::int32_t end, const qyvImage::TextCharFormat& format);
// An effect button's click: the effect on or off over the whole selection.
void ApplyEffect(IDesignText& text, std::int32_t start, std::int32_t end, std::uint32_t effect, bool on);
// The raw size an empty text starts again at: the size a new text of the design engine has,
// its letters a tenth of the frame's width tall. (A raw 1.0 draws letters as tall as the frame
// is wide: typed into the editor they fall outside the preview, and outside the frame on the
// page.)
inline constexpr double kEmptyTextSize = 0.1;
// A text whose characters were all deleted starts again at kEmptyTextSize, so that what is
// typed next does not inherit a size no run shows any more. True when it did.
bool ResizeEmptyText(IDesignText& text);

// A new text object holding a curved text's characters, formats, labels, size extent,
// scale factor and alignment, fit to frame off.
ComPtr<IDesignTextFrame> MakeTextFromCurved(IUnknown* curved);
// Rewrites the curved text from the text object: characters, formats, insertion format,
// size extent, scale factor, alignment and labels.
void StoreTextToCurved(IDesignTextFrame& text, IUnknown* curved);
