/*
 * Checks two registered identifiers, an event type that stays the same from call to call and a
 * clipboard MIME type derived from its format name.
 */
#include "foundation/files/registeredtypes.h"

#include "shell/controls/clipboardformat.h"

#include <gtest/gtest.h>

namespace {

TEST(FetchNextItemEventType, IsOneUserTypeForTheWholeRun)
{
    const QEvent::Type type = FetchNextItemEventType();
    EXPECT_GE(type, QEvent::User);
    EXPECT_LE(type, QEvent::MaxUser);
    EXPECT_EQ(FetchNextItemEventType(), type);
    // Qt does not hand out a registered type twice, so a new registration must differ.
    EXPECT_NE(QEvent::registerEventType(), type) << "the type is taken from Qt's registry";
}

TEST(TextImageClipboardFormat, IsTheMimeTypeOfTheRegisteredFormatName)
{
    EXPECT_EQ(kTextImageFormatName.toString(), QStringLiteral("vq_qel_TextImage"));
    EXPECT_EQ(TextImageClipboardFormat(), ClipboardFormatMimeType(QStringLiteral("vq_qel_TextImage")));
}

} // namespace
