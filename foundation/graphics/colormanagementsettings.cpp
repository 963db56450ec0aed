/*
 * Holds the one settings record and converts it to and from its form in the profile. Load and save
 * both work on the object GetColorManagementSettings hands out, so changes made through that
 * reference are what the next save writes. Intent and bitmap space are numbered differently in the
 * profile, and the helpers translate them, with a default for numbers they do not know.
 */
#include "foundation/graphics/colormanagementsettings.h"

#include "foundation/foundationlog.h"
#include "registry/profile.h"

#include <array>

namespace {

const QString kSection = QStringLiteral("Color Management");

// The intent at each place of the stored list (perceptual, saturation, relative, absolute).
constexpr std::array<std::int32_t, 4> kStoredIntentOrder = {0, 2, 1, 3};

// Stored place 1 gives intent 2 and place 2 gives intent 1; a number outside 0 to 3, such as the
// -1 that loading uses as its default, gives 0.
std::int32_t IntentFromStored(int stored)
{
    return stored >= 0 && stored < 4 ? kStoredIntentOrder[static_cast<std::size_t>(stored)] : 0;
}

int IntentToStored(std::int32_t intent)
{
    for (std::size_t place = 0; place < kStoredIntentOrder.size(); ++place) {
        if (kStoredIntentOrder[place] == intent)
            return static_cast<int>(place);
    }
    // An intent missing from the table is stored as -1, which the next load turns into 0.
    return -1;
}

// The standard counts only when the space is 0: then 5 stays 5, while 0 or 12 becomes 1. A space
// of 1 gives -2 whatever the standard says.
std::int32_t SpaceFromStored(int space, int standard)
{
    if (space == -1)
        return -1;
    if (space == 1)
        return -2;
    if (space != 0)
        return 1;
    return standard >= 2 && standard <= 9 ? standard : 1;
}

void Write(const QString& entry, int value)
{
    // A failed write is only logged, so the save goes on with the remaining entries.
    if (!WriteProfileInt(kSection, entry, value))
        qCWarning(lcFoundation) << "cannot save the colour-management setting" << entry;
}

} // namespace

ColorManagementSettings& GetColorManagementSettings()
{
    static ColorManagementSettings settings;
    return settings;
}

void LoadColorManagementSettings()
{
    ColorManagementSettings& settings = GetColorManagementSettings();
    // The current value is passed as the default, so a missing entry leaves the flag as it is;
    // intent and space below use fixed defaults instead.
    settings.Enabled = GetProfileInt(kSection, QStringLiteral("Enabled"), settings.Enabled ? 1 : 0) != 0;
    settings.SoftProofing = GetProfileInt(kSection, QStringLiteral("SoftProofing"), settings.SoftProofing ? 1 : 0) != 0;
    settings.Intent = IntentFromStored(GetProfileInt(kSection, QStringLiteral("Intent"), -1));
    settings.BitmapSpace = SpaceFromStored(GetProfileInt(kSection, QStringLiteral("BitmapSpace"), 0),
        GetProfileInt(kSection, QStringLiteral("BitmapSpaceStd"), 0));
    settings.BitmapSpaceFile = GetProfileString(kSection, QStringLiteral("BitmapSpaceIccFile"), settings.BitmapSpaceFile);
}

void SaveColorManagementSettings()
{
    const ColorManagementSettings& settings = GetColorManagementSettings();
    Write(QStringLiteral("Enabled"), settings.Enabled ? 1 : 0);
    Write(QStringLiteral("SoftProofing"), settings.SoftProofing ? 1 : 0);
    Write(QStringLiteral("Intent"), IntentToStored(settings.Intent));
    // Both stay 0 for a space outside the known values, and that pair loads back as 1.
    int space = 0;
    int standard = 0;
    if (settings.BitmapSpace == -2)
        space = 1;
    else if (settings.BitmapSpace == -1)
        space = -1;
    else if (settings.BitmapSpace >= 1 && settings.BitmapSpace <= 9)
        standard = settings.BitmapSpace;
    Write(QStringLiteral("BitmapSpace"), space);
    Write(QStringLiteral("BitmapSpaceStd"), standard);
    if (!WriteProfileString(kSection, QStringLiteral("BitmapSpaceIccFile"), settings.BitmapSpaceFile))
        qCWarning(lcFoundation) << "cannot save the colour-management profile file";
    for (const char* gone : {"BitmapSpaceStdCustom", "BitmapSpaceIccLink", "BitmapSpaceIcmBlob"}) {
        if (!DeleteProfileValue(kSection, QString::fromLatin1(gone)))
            qCWarning(lcFoundation) << "cannot delete the colour-management value" << gone;
    }
}
