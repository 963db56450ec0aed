#pragma once

#include <QEvent>
#include <QString>
#include <QStringView>

// Types the program takes from Qt's registries once and keeps for the whole run.

// The event type of FetchNextItemEvent, which the subject lookup widget posts to itself to
// fetch its results in steps: the first free user type counting down from the top.
QEvent::Type FetchNextItemEventType();

// The clipboard format of text with images, and the MIME type that carries it on the
// clipboard: the type Qt gives a registered format of that name, as for every registered
// format of the program.
inline constexpr QStringView kTextImageFormatName = u"vq_qel_TextImage";
QString TextImageClipboardFormat();
