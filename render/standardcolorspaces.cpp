/*
 * Turns the published chromaticities of nine RGB spaces into calibration data relative to the D50
 * white. A lookup checks the number, then computes that space's data on its first request through
 * Compute and shares the result with later callers. The number is the row's position in kSpaces
 * plus one, so rows must keep their places.
 */
#include "render/standardcolorspaces.h"

#include "render/matrix3.h"

#include <array>
#include <mutex>

namespace {

// x and y of a colour; the third coordinate is 1 - x - y, so it is not stored.
struct Chromaticity {
    double x;
    double y;
};

struct StandardSpace {
    double gamma;
    Chromaticity red, green, blue, white;
    // Profile descriptions that name this space.
    std::array<const char*, 2> matches;
};

constexpr std::array<StandardSpace, 9> kSpaces = {{
    {2.2, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, {0.3127, 0.3290}, {"sRGB", "sRGB IEC61966-2.1"}},
    {2.19921875, {0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, {0.3127, 0.3290}, {"Adobe RGB (1998)", nullptr}},
    {1.8, {0.625, 0.34}, {0.28, 0.595}, {0.155, 0.07}, {0.3127, 0.3290}, {"Apple RGB", nullptr}},
    {2.2, {0.735, 0.265}, {0.274, 0.717}, {0.167, 0.009}, {0.3333, 0.3333}, {"CIE RGB", nullptr}},
    {1.8, {0.63, 0.34}, {0.295, 0.605}, {0.155, 0.077}, {0.3457, 0.3585}, {"ColorMatch RGB", nullptr}},
    {2.2, {0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}, {0.3101, 0.3162}, {"NTSC", nullptr}},
    {2.2, {0.64, 0.33}, {0.29, 0.60}, {0.15, 0.06}, {0.3127, 0.3290}, {"PAL/SECAM", nullptr}},
    {2.2, {0.63, 0.34}, {0.31, 0.595}, {0.155, 0.07}, {0.3127, 0.3290}, {"SMPTE-C", nullptr}},
    {2.2, {0.7347, 0.2653}, {0.1152, 0.8264}, {0.1566, 0.0177}, {0.3457, 0.3585}, {"Wide Gamut RGB", nullptr}},
}};

// The Bradford cone-response matrix (Lam 1985), the usual choice of the ICC for adapting
// colours from one white to another.
constexpr Matrix3 kBradford = {{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
// The white of the profile connection space.
constexpr Vector3 kD50 = {0.9642, 1.0, 0.8249};

// XYZ at luminance 1, so y must not be zero. The white (0.3127, 0.3290) gives about (0.9505, 1,
// 1.0891).
Vector3 Xyz(const Chromaticity& c)
{
    return {c.x / c.y, 1.0, (1.0 - c.x - c.y) / c.y};
}

std::shared_ptr<const ColorSpace::Data> Compute(std::int32_t index, const StandardSpace& space)
{
    // RGB to XYZ for the space's own white: the primaries scaled so that full RGB is the white.
    Matrix3 primaries {};
    const std::array<Vector3, 3> columns = {Xyz(space.red), Xyz(space.green), Xyz(space.blue)};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            primaries[r][c] = columns[c][r];
    }
    const Vector3 white = Xyz(space.white);
    // The inverse applied to the white tells how much of each primary makes that white; scaling
    // the columns by it lets RGB (1, 1, 1) land exactly on the white.
    const Matrix3 toXyz = Multiply(primaries, Diagonal(Multiply(Inverse(primaries), white)));

    // The same colours as seen under D50.
    const Vector3 source = Multiply(kBradford, white);
    const Vector3 target = Multiply(kBradford, kD50);
    // Reads from right to left: to cone responses, scale each by target over source white, back to
    // XYZ. The source white thus becomes D50.
    const Matrix3 adapt = Multiply(Inverse(kBradford),
        Multiply(Diagonal({target[0] / source[0], target[1] / source[1], target[2] / source[2]}), kBradford));
    const Matrix3 adapted = Multiply(adapt, toXyz);

    auto data = std::make_shared<ColorSpace::Data>();
    data->flags = ColorSpace::Data::kIndexed | ColorSpace::Data::kCalibrated;
    data->index = index;
    data->gammas.fill(static_cast<float>(space.gamma));
    // Stored primary by primary: elements 0 to 2 are red's X, Y and Z, 3 to 5 green's, 6 to 8
    // blue's. The matrix has the primaries in columns, hence the swapped indexes.
    for (int primary = 0; primary < 3; ++primary) {
        for (int component = 0; component < 3; ++component)
            data->endPoints[static_cast<std::size_t>(primary * 3 + component)] = static_cast<float>(adapted[component][primary]);
    }
    return data;
}

bool IsStandard(std::int32_t index)
{
    return index >= 1 && index <= static_cast<std::int32_t>(kSpaces.size());
}

} // namespace

std::shared_ptr<const ColorSpace::Data> StandardColorSpaceData(std::int32_t index)
{
    if (!IsStandard(index))
        return nullptr;
    // One flag for each space, so asking for one does not compute the others, and threads asking
    // at once wait for a single computation.
    static std::array<std::once_flag, kSpaces.size()> made;
    static std::array<std::shared_ptr<const ColorSpace::Data>, kSpaces.size()> table;
    const auto at = static_cast<std::size_t>(index - 1);
    std::call_once(made[at], [&] { table[at] = Compute(index, kSpaces[at]); });
    return table[at];
}

QStringList StandardColorSpaceMatches(std::int32_t index)
{
    QStringList matches;
    if (!IsStandard(index))
        return matches;
    for (const char* match : kSpaces[static_cast<std::size_t>(index - 1)].matches) {
        // A space with one description has null in its second place.
        if (match)
            matches.append(QString::fromLatin1(match));
    }
    return matches;
}
