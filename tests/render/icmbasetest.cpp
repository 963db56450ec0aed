/*
 * Runs IcmBase against a device context that writes its calls to a log, so a test can compare the
 * order of mode, space, profile and proof changes with an expected list. FakeTransform supplies
 * the profiles and color spaces a draw asks for, and FakeDrawing counts the draws that went
 * through. Where the state given back matters, the IcmBase sits in an inner block, because its
 * destructor does the restoring and the result is read after it.
 */
#include "render/icmbase.h"

#include "fakedevicecontext.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "icm/neutralprofile.h"
#include "imaging/imagerender.h"
#include "render/colorspace.h"
#include "win/win32error.h"

#include <QImage>
#include <QRect>
#include <QRectF>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using rendertest::FakeDeviceContext;

// Creates a space on first use and keeps it until the program ends, so the raw pointers stay
// usable and tests can compare them directly. The index must be 0 to 9.
const icm::LogicalColorSpace* Space(std::int32_t index)
{
    static std::shared_ptr<ColorSpace> spaces[10];
    if (!spaces[index])
        spaces[index] = StandardColorSpace(index);
    return spaces[index]->GetHColorSpace(0);
}

// Answers as a device would, counting what it is asked.
class FakeTransform final : public IcmTransform {
public:
    bool output = false;
    bool matches = false;
    const icm::LogicalColorSpace* source = nullptr;
    // Runs inside GetDeviceProfile before the answer is given, so a test can throw from the middle
    // of preparing an item.
    std::function<void()> onDeviceProfile;
    // Counts GetProofProfile alone; asking for the proof color space leaves it unchanged.
    int proofAsked = 0;

    bool IsOutputDevice() override { return output; }
    bool SourceMatchesDevice(IUnknown*) override { return matches; }
    const icm::LogicalColorSpace* GetSourceColorSpace(IUnknown*) override { return source; }
    QString GetDeviceProfile() override
    {
        if (onDeviceProfile)
            onDeviceProfile();
        return QStringLiteral("device.icm");
    }
    QString GetProofProfile() override
    {
        ++proofAsked;
        return QStringLiteral("printer.icm");
    }
    const icm::LogicalColorSpace* GetProofColorSpace() override { return Space(3); }
};

// A drawing that counts its draws; as a composite it may draw item by item.
class FakeDrawing final : public qyvImage::IDrawingRender, public qyvImage::IColorManagedDraw {
public:
    // The two flags decide which interfaces QueryInterface admits to: (true, false) is a composite
    // without a plain draw, (false) a plain drawing that cannot draw item by item.
    explicit FakeDrawing(bool managed, bool plain = true)
        : m_managed(managed)
        , m_plain(plain)
    {
    }
    int draws = 0;
    // Goes through IDrawingRender, the same base QueryInterface answers with for IID_IUnknown, so
    // both routes give one identity pointer.
    IUnknown* Unknown() { return static_cast<qyvImage::IDrawingRender*>(this); }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == qyvImage::IID_IDrawingRender && m_plain)
            *ppv = static_cast<qyvImage::IDrawingRender*>(this);
        else if (riid == qyvImage::IID_IColorManagedDraw && m_managed)
            *ppv = static_cast<qyvImage::IColorManagedDraw*>(this);
        else if (riid == IID_IUnknown)
            *ppv = static_cast<qyvImage::IDrawingRender*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    // The counts are fixed because the drawings live on the test's stack: no Release deletes them.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT Draw(QPainter*, const QRectF&) override
    {
        ++draws;
        return S_OK;
    }
    HRESULT DrawColorManaged(QPainter* painter, const QRectF&, qyvImage::IRenderIcmCallback* callback) override
    {
        // With a callback the drawing offers itself as the single item and counts a draw only when
        // the preparation succeeds. A null callback means there is nothing to prepare.
        const HRESULT hr = callback ? callback->PrepareItem(painter, static_cast<qyvImage::IDrawingRender*>(this)) : S_OK;
        if (SUCCEEDED(hr))
            ++draws;
        return hr;
    }

private:
    bool m_managed;
    bool m_plain;
};

const QRectF kTarget(0, 0, 10, 10);

TEST(IcmBase, WithoutAContextEveryDrawFailsAndNothingIsTouched)
{
    FakeTransform transform;
    FakeDrawing drawing(true);
    IcmBase base(nullptr, true, true);
    EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), E_FAIL);
    EXPECT_EQ(base.BlitImage(transform, nullptr, QRect(0, 0, 1, 1), QRect(), qyvImage::kSrcCopy), E_FAIL);
    EXPECT_EQ(base.DrawComposite(transform, drawing.Unknown(), kTarget), E_FAIL);
    EXPECT_EQ(base.DrawPixels(transform, QImage(1, 1, QImage::Format_ARGB32), kTarget), E_FAIL);
    EXPECT_EQ(drawing.draws, 0);
}

TEST(IcmBase, OffSwitchesMatchingOffForEachDrawAndGivesBackOnlyTheMode)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    // Starting from matching on makes the restore visible: the draws log mode 1, and the
    // destructor has to log mode 2.
    dc.mode = icm::kIcmOn;
    FakeTransform transform;
    FakeDrawing drawing(true);
    {
        IcmBase base(&dc, true, false);
        EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), S_OK);
        EXPECT_EQ(base.DrawComposite(transform, drawing.Unknown(), kTarget), S_OK);
        // One entry per draw and nothing else: with matching off, neither the space nor the
        // profile is set.
        EXPECT_EQ(log, QStringList({"dc mode 1", "dc mode 1"}));
        log.clear();
    }
    EXPECT_EQ(log, QStringList({"dc mode 2"}));
    EXPECT_EQ(drawing.draws, 2);
}

// A design page has no plain draw of its own: it draws item by item, then with nothing to
// prepare.
TEST(IcmBase, CompositeThatOnlyDrawsItemByItemStillDrawsWithMatchingOff)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    FakeTransform transform;
    FakeDrawing composite(true, false);
    IcmBase base(&dc, false, false);
    // The drawing refuses IDrawingRender, so the one draw counted can only have come through
    // DrawColorManaged.
    EXPECT_EQ(base.DrawComposite(transform, composite.Unknown(), kTarget), S_OK);
    EXPECT_EQ(composite.draws, 1);
}

TEST(IcmBase, TheScreenShowsAnItemWithoutASpaceAsThePrinterWouldPrintItWithoutProofing)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    FakeTransform transform;
    FakeDrawing drawing(false);
    IcmBase base(&dc, true, true);
    EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), S_OK);
    EXPECT_EQ(log, QStringList({"dc space", "dc profile device.icm", "dc mode 2"}));
    // The transform's source is null, so the space set is the one from GetProofColorSpace,
    // Space(3). The log shows no proof entries, although the IcmBase is built just as in the soft
    // proofing test.
    EXPECT_EQ(dc.space, Space(3));
    EXPECT_EQ(drawing.draws, 1);
}

TEST(IcmBase, SoftProofingMakesOneProofContextAndGivesTheStateBackInOrder)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    dc.space = Space(1);
    FakeTransform transform;
    transform.source = Space(2);
    FakeDrawing drawing(false);
    {
        IcmBase base(&dc, true, true);
        EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), S_OK);
        EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), S_OK);
        // The first draw logs seven entries, the second six. "dc compatible" and "proof profile
        // printer.icm" occur once because the proof context is reused, while its space is set
        // again for the second item. Proofing goes off before the device's space and profile are
        // touched again.
        EXPECT_EQ(log,
            QStringList({"dc space", "dc profile device.icm", "dc mode 2", "dc compatible", "proof profile printer.icm",
                "proof space", "dc proof on", "dc proof off", "dc space", "dc profile device.icm", "dc mode 2",
                "proof space", "dc proof on"}));
        log.clear();
    }
    // The destructor ends proofing first, then puts back the profile, the space and last the mode.
    EXPECT_EQ(log, QStringList({"dc proof off", "dc profile monitor.icm", "dc space", "dc mode 1"}));
    EXPECT_EQ(dc.space, Space(1));
}

TEST(IcmBase, APrinterItemInThePrintersOwnProfileDrawsWithMatchingOff)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    FakeTransform transform;
    transform.output = true;
    transform.matches = true;
    FakeDrawing drawing(false);
    IcmBase base(&dc, false, true);
    EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), S_OK);
    // Matching is enabled here, yet an output device whose profile the source already matches
    // needs no conversion: the mode goes off and no space or profile is set.
    EXPECT_EQ(log, QStringList({"dc mode 1"}));
    EXPECT_EQ(transform.proofAsked, 0);
}

TEST(IcmBase, AProfileThatCannotBeReadComesBackAsTheStandardOne)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    // Set before the IcmBase exists, since the block below only constructs and destroys it. The
    // profile checked afterwards therefore comes from the restore alone, without any draw.
    dc.profileReadError = ERROR_PROFILE_NOT_FOUND;
    { IcmBase base(&dc, false, true); }
    EXPECT_EQ(dc.profile, QString::fromLatin1(kStandardColorProfileName));
}

TEST(IcmBase, ASecondRefusalToMatchFailsAfterTheNeutralProfileWasTried)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    // Both attempts to switch matching on are refused. After the first, the neutral profile is set
    // and then the device's own again; the second refusal ends the draw with E_FAIL before the
    // drawing is reached.
    dc.icmOnFailures = 2;
    FakeTransform transform;
    transform.source = Space(2);
    FakeDrawing drawing(false);
    IcmBase base(&dc, false, true);
    EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), E_FAIL);
    EXPECT_EQ(log,
        QStringList({"dc space", "dc profile device.icm", "dc mode 2", "dc profile " + icm::NeutralProfilePath(),
            "dc profile device.icm", "dc mode 2"}));
    EXPECT_EQ(drawing.draws, 0);
}

TEST(IcmBase, AProfileRefusedWithAnErrorGivesThatError)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    // The refusal is tied to this one profile name, the one FakeTransform reports, and its Win32
    // error must come back as an HRESULT rather than as a plain E_FAIL.
    dc.refusedProfile = QStringLiteral("device.icm");
    dc.refusedProfileError = ERROR_INVALID_PROFILE;
    FakeTransform transform;
    transform.source = Space(2);
    FakeDrawing drawing(false);
    IcmBase base(&dc, false, true);
    EXPECT_EQ(base.DrawImage(transform, drawing.Unknown(), kTarget), HRESULT_FROM_WIN32(ERROR_INVALID_PROFILE));
    EXPECT_EQ(drawing.draws, 0);
}

TEST(IcmBase, AnExceptionWhilePreparingAnItemComesBackAsItsResult)
{
    QStringList log;
    FakeDeviceContext dc(&log);
    FakeTransform transform;
    transform.source = Space(2);
    // DrawComposite reaches this throw through DrawColorManaged and PrepareItem. The exception has
    // to become a failed result there, which the fake sees and so counts no draw.
    transform.onDeviceProfile = [] { throw CMyException(HRESULT_FROM_WIN32(ERROR_INVALID_PROFILE), "no profile"); };
    FakeDrawing composite(true);
    IcmBase base(&dc, false, true);
    EXPECT_EQ(base.DrawComposite(transform, composite.Unknown(), kTarget), HRESULT_FROM_WIN32(ERROR_INVALID_PROFILE));
    EXPECT_EQ(composite.draws, 0);
    // Outside a composite's draw the exception reaches the caller.
    EXPECT_THROW(base.DrawImage(transform, composite.Unknown(), kTarget), CMyException);
}

} // namespace
