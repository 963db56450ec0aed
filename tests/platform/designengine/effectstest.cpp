// Every element carries an effect list: the effects draw around the element's shape, are
// stored with it and keep all their parameters.
#include "designenginetestsupport.h"

#include "designengine/effects.h"
#include "designengine/effects_p.h"
#include "designengine/fillelement.h"

#include <QImage>
#include <QPainter>

namespace designenginetest {
namespace {

class EffectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

// A black square fill; Drawn gives it a frame of 40 × 40 pixels, so a relative length of 0.1
// is 4 pixels.
ComPtr<IDesignElement> BlackSquare()
{
    auto fill = Make<IFillElement>(CLSID_FillElement, IID_IFillElement);
    EXPECT_EQ(fill->PutColours(0x000000, 0x000000), S_OK);
    return ElementOf(fill.Get());
}

void Add(IDesignElement* element, IUnknown* effect)
{
    EXPECT_EQ(As<IEffectList>(element, IID_IEffectList)->AddEffect(As<IDesignEffect>(effect, IID_IDesignEffect).Get()), S_OK);
}

ComPtr<IDropShadowEffect> DropShadow(float distance, float size, float angle = -0.125f)
{
    auto shadow = Make<IDropShadowEffect>(CLSID_DropShadowEffect, IID_IDropShadowEffect);
    EXPECT_EQ(shadow->PutOpacity(1.0f), S_OK);
    EXPECT_EQ(shadow->PutAngle(angle), S_OK);
    EXPECT_EQ(shadow->PutDistance(distance), S_OK);
    EXPECT_EQ(shadow->PutSize(size), S_OK);
    return shadow;
}

ComPtr<IBevelEmbossEffect> Bevel()
{
    auto bevel = Make<IBevelEmbossEffect>(CLSID_BevelEmbossEffect, IID_IBevelEmbossEffect);
    EXPECT_EQ(bevel->PutFirstWord(3), S_OK);
    EXPECT_EQ(bevel->PutOpacity(0.7f), S_OK);
    EXPECT_EQ(bevel->PutSecondWord(5), S_OK);
    EXPECT_EQ(bevel->PutUnit(4), S_OK);
    EXPECT_EQ(bevel->PutFirstLength(1.5f), S_OK);
    EXPECT_EQ(bevel->PutSecondLength(2.5f), S_OK);
    EXPECT_EQ(bevel->PutThirdLength(0.25f), S_OK);
    EXPECT_EQ(bevel->PutHighlightColour(0x00EEDDCC), S_OK);
    EXPECT_EQ(bevel->PutShadowColour(0x00112233), S_OK);
    return bevel;
}

// The element in a 100 × 100 white picture, its frame the square 30 … 70.
QImage Drawn(IDesignElement* element)
{
    QImage pixels(100, 100, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    EXPECT_EQ(element->Draw(&painter, QRectF(30, 30, 40, 40)), S_OK);
    return pixels;
}

// A shadow at -45° (down and right) by 10 pixels darkens below and right of the square and
// leaves above and left of it white.
TEST_F(EffectsTest, DropShadowFallsAlongItsAngle)
{
    const ComPtr<IDesignElement> square = BlackSquare();
    Add(square.Get(), DropShadow(0.25f, 0.0f).Get());
    const QImage pixels = Drawn(square.Get());
    EXPECT_LT(qGray(pixels.pixel(75, 75)), 64);
    EXPECT_EQ(pixels.pixel(25, 25), qRgb(255, 255, 255));
    EXPECT_EQ(pixels.pixel(75, 25), qRgb(255, 255, 255));
    EXPECT_EQ(pixels.pixel(50, 50), qRgb(0, 0, 0));
}

// An outline widens the shape by its size in its colour, and no further.
TEST_F(EffectsTest, OutlineWidensTheShapeByItsSize)
{
    const ComPtr<IDesignElement> square = BlackSquare();
    auto outline = Make<IOutlineEffect>(CLSID_OutlineEffect, IID_IOutlineEffect);
    ASSERT_EQ(outline->PutColour(0x0000FF), S_OK);
    ASSERT_EQ(outline->PutSize(0.1f), S_OK);
    Add(square.Get(), outline.Get());
    const QImage pixels = Drawn(square.Get());
    EXPECT_EQ(pixels.pixel(72, 50), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(27, 50), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(76, 50), qRgb(255, 255, 255));
    EXPECT_EQ(pixels.pixel(50, 50), qRgb(0, 0, 0));
}

// The list holds copies in the order added; the five effects are stored with the element
// and read back with every parameter, the bevel's nine among them.
TEST_F(EffectsTest, ListIsStoredWithItsElementInOrder)
{
    const ComPtr<IDesignElement> square = BlackSquare();
    const ComPtr<IDropShadowEffect> shadow = DropShadow(0.1f, 0.02f, 0.875f);
    Add(square.Get(), shadow.Get());
    Add(square.Get(), Make<IOuterGlowEffect>(CLSID_OuterGlowEffect, IID_IOuterGlowEffect).Get());
    Add(square.Get(), Make<IInnerGlowEffect>(CLSID_InnerGlowEffect, IID_IInnerGlowEffect).Get());
    Add(square.Get(), Make<IOutlineEffect>(CLSID_OutlineEffect, IID_IOutlineEffect).Get());
    Add(square.Get(), Bevel().Get());
    // A change after adding stays out of the element.
    ASSERT_EQ(shadow->PutAngle(0.5f), S_OK);

    const ComPtr<IDesignElement> read = StoredAndReopened(square.Get());
    ASSERT_TRUE(read);
    EXPECT_EQ(DataOf(read.Get()), DataOf(square.Get()));
    auto list = As<IEffectList>(read.Get(), IID_IEffectList);
    std::int32_t count = 0;
    ASSERT_EQ(list->GetEffectCount(&count), S_OK);
    ASSERT_EQ(count, 5);
    const IID kinds[] = {IID_IDropShadowEffect, IID_IOuterGlowEffect, IID_IInnerGlowEffect, IID_IOutlineEffect,
                         IID_IBevelEmbossEffect};
    for (std::int32_t i = 0; i < count; ++i) {
        ComPtr<IDesignEffect> effect;
        ASSERT_EQ(list->GetEffect(i, effect.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IUnknown> kind;
        EXPECT_EQ(effect->QueryInterface(kinds[i], reinterpret_cast<void**>(kind.ReleaseAndGetAddressOf())), S_OK) << i;
    }
    ComPtr<IDesignEffect> effect;
    ASSERT_EQ(list->GetEffect(0, effect.ReleaseAndGetAddressOf()), S_OK);
    float angle = 0;
    ASSERT_EQ(As<IDropShadowEffect>(effect.Get(), IID_IDropShadowEffect)->GetAngle(&angle), S_OK);
    EXPECT_EQ(angle, 0.875f);

    ASSERT_EQ(list->GetEffect(4, effect.ReleaseAndGetAddressOf()), S_OK);
    auto bevel = As<IBevelEmbossEffect>(effect.Get(), IID_IBevelEmbossEffect);
    std::uint16_t first = 0, second = 0;
    std::int32_t unit = 0;
    float opacity = 0, length1 = 0, length2 = 0, length3 = 0;
    std::uint32_t highlight = 0, shade = 0;
    ASSERT_EQ(bevel->GetFirstWord(&first), S_OK);
    ASSERT_EQ(bevel->GetOpacity(&opacity), S_OK);
    ASSERT_EQ(bevel->GetSecondWord(&second), S_OK);
    ASSERT_EQ(bevel->GetUnit(&unit), S_OK);
    ASSERT_EQ(bevel->GetFirstLength(&length1), S_OK);
    ASSERT_EQ(bevel->GetSecondLength(&length2), S_OK);
    ASSERT_EQ(bevel->GetThirdLength(&length3), S_OK);
    ASSERT_EQ(bevel->GetHighlightColour(&highlight), S_OK);
    ASSERT_EQ(bevel->GetShadowColour(&shade), S_OK);
    EXPECT_EQ(std::tuple(first, opacity, second, unit, length1, length2, length3, highlight, shade),
              std::tuple(std::uint16_t(3), 0.7f, std::uint16_t(5), 4, 1.5f, 2.5f, 0.25f, 0x00EEDDCCu, 0x00112233u));

    EXPECT_EQ(list->RemoveAllEffects(), S_OK);
    EXPECT_EQ(list->GetEffectCount(&count), S_OK);
    EXPECT_EQ(count, 0);
}

// What is no effect of the engine, indexes past the end and values outside an effect's
// ranges are refused.
TEST_F(EffectsTest, RefusesWhatIsNoEffect)
{
    const ComPtr<IDesignElement> square = BlackSquare();
    auto list = As<IEffectList>(square.Get(), IID_IEffectList);
    EXPECT_EQ(list->AddEffect(nullptr), E_POINTER);
    ComPtr<IDesignEffect> effect;
    EXPECT_EQ(list->GetEffect(0, effect.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(list->GetEffect(-1, effect.ReleaseAndGetAddressOf()), E_INVALIDARG);
    auto shadow = Make<IDropShadowEffect>(CLSID_DropShadowEffect, IID_IDropShadowEffect);
    EXPECT_EQ(shadow->PutOpacity(1.5f), E_INVALIDARG);
    EXPECT_EQ(shadow->PutUnit(9), E_INVALIDARG);
    EXPECT_EQ(shadow->PutSize(-1.0f), E_INVALIDARG);
    float opacity = 0;
    ASSERT_EQ(shadow->GetOpacity(&opacity), S_OK);
    EXPECT_EQ(opacity, 0.5f);
}

struct SpreadCase {
    const char* name;
    int width;
    int height;
    int radius;
};

class SpreadTest : public ::testing::TestWithParam<SpreadCase> {};

// Spreading takes the largest alpha within the square of the radius around each pixel, up to
// the mask's edges, also where the mask is narrower than the square.
TEST_P(SpreadTest, TakesTheLargestWithinTheRadius)
{
    const SpreadCase& c = GetParam();
    designEngine::AlphaMask mask{c.width, c.height, std::vector<float>(std::size_t(c.width) * c.height)};
    for (std::size_t i = 0; i < mask.alpha.size(); ++i)
        mask.alpha[i] = float((i * 37 + 11) % 101) / 100.0f * float(i % 7 == 0);
    const designEngine::AlphaMask spread = designEngine::Spread(mask, c.radius);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            float largest = 0.0f;
            for (int v = std::max(0, y - c.radius); v <= std::min(c.height - 1, y + c.radius); ++v)
                for (int u = std::max(0, x - c.radius); u <= std::min(c.width - 1, x + c.radius); ++u)
                    largest = std::max(largest, mask.alpha[std::size_t(v) * c.width + u]);
            ASSERT_EQ(spread.alpha[std::size_t(y) * c.width + x], largest) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Masks, SpreadTest,
                         ::testing::Values(SpreadCase{"RadiusOne", 17, 9, 1}, SpreadCase{"WideWindow", 23, 19, 5},
                                           SpreadCase{"NarrowerThanTheWindow", 4, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace designenginetest
