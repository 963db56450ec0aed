/*
 * Gives chroma-key tests three green-screen images, a view with the tool chosen, and helpers that
 * turn image positions into mouse calls on its cells. Engines made through the replaced factory
 * pass each call to a real engine and tally the key operations by name. A test selects cells,
 * presses, moves and releases, then looks at the tally or at the profile stored with the image.
 * The tally, tool state, event source and factory are shared by the whole process, so set-up puts
 * them in a known state before the view is made.
 */
#include "chromakeytest.h"
#include "allimagesview.h"

#include "shell/controls/mousekeyflags.h"

#include "foundation/events/applicationevents.h"
#include "foundation/graphics/muldiv.h"
#include "images/chromakeytoolstate.h"

#include <QPainter>

// Declared ahead of the class because its Count uses the map before the definition below.
std::map<std::string, int>& ChromaKeyTestCalls();

namespace {

// Our engine, counting what it is asked to do.
class CountingEngine final : public ChromaKeyEngine {
public:
    // Profile transfers, like the spill mode query, are passed on uncounted, so the tally holds
    // only operations that work on the key.
    HRESULT SetProfile(const std::string& profile) override { return m_engine->SetProfile(profile); }
    HRESULT GetProfile(std::string* profile) override { return m_engine->GetProfile(profile); }
    HRESULT AutoCompute(const QImage& image, float bg, float fg) override
    {
        // The real call is an argument, so it has finished before the tally goes up, and a failing
        // call is counted too.
        return Count("AutoCompute", m_engine->AutoCompute(image, bg, fg));
    }
    HRESULT SampleBackground(const VARIANT& s) override { return Count("SampleBackground", m_engine->SampleBackground(s)); }
    HRESULT CleanBackground(const VARIANT& s) override { return Count("CleanBackground", m_engine->CleanBackground(s)); }
    HRESULT CleanForeground(const VARIANT& s) override { return Count("CleanForeground", m_engine->CleanForeground(s)); }
    HRESULT MatteSponge(const VARIANT& s) override { return Count("MatteSponge", m_engine->MatteSponge(s)); }
    HRESULT SpillSponge(const VARIANT& s) override { return Count("SpillSponge", m_engine->SpillSponge(s)); }
    HRESULT MakeForegroundTransparent(const VARIANT& s) override
    {
        return Count("MakeForegroundTransparent", m_engine->MakeForegroundTransparent(s));
    }
    HRESULT RestoreDetail(const VARIANT& s) override { return Count("RestoreDetail", m_engine->RestoreDetail(s)); }
    HRESULT AdjustMatte(const VARIANT& s, bool more) override { return Count("AdjustMatte", m_engine->AdjustMatte(s, more)); }
    HRESULT AdjustSpill(const VARIANT& s, bool more) override { return Count("AdjustSpill", m_engine->AdjustSpill(s, more)); }
    HRESULT AdjustDetail(const VARIANT& s, bool more) override
    {
        return Count("AdjustDetail", m_engine->AdjustDetail(s, more));
    }
    HRESULT FineTune(const VARIANT& c, float l, float m, float s, std::uint32_t* keyed, float* opacity) override
    {
        return Count("FineTune", m_engine->FineTune(c, l, m, s, keyed, opacity));
    }
    HRESULT SetAlgorithm(std::int32_t a) override { return Count("SetAlgorithm", m_engine->SetAlgorithm(a)); }
    HRESULT SetSpillColor(std::uint32_t c) override { return Count("SetSpillColor", m_engine->SetSpillColor(c)); }
    HRESULT SetSpillComplement() override { return Count("SetSpillComplement", m_engine->SetSpillComplement()); }
    HRESULT SetSpillDefocus() override { return Count("SetSpillDefocus", m_engine->SetSpillDefocus()); }
    HRESULT GetSpillMode(std::int32_t* mode) override { return m_engine->GetSpillMode(mode); }

private:
    static HRESULT Count(const char* name, HRESULT hr)
    {
        ++ChromaKeyTestCalls()[name];
        return hr;
    }
    // Each wrapper owns its own engine, so profiles stay apart while the counts of all wrappers
    // add up together.
    std::unique_ptr<ChromaKeyEngine> m_engine = CreateProfileKeyEngine();
};

} // namespace

std::map<std::string, int>& ChromaKeyTestCalls()
{
    // Built on first use and kept until the program ends, so counts carry over from test to test
    // unless cleared.
    static std::map<std::string, int> calls;
    return calls;
}

std::map<std::string, int>& ChromaKeyTest::Calls()
{
    return ChromaKeyTestCalls();
}

QImage GreenScreen(QRgb subject)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(kScreen);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(subject));
    // The subject covers x 70 to 129 and y 20 to 89, so a pixel near a corner, such as (2, 2), is
    // pure screen and (100, 55) is pure subject.
    painter.drawEllipse(QRect(70, 20, 60, 70));
    return picture;
}

void ChromaKeyTest::SetUp()
{
    ImagesJobTest::SetUp();
    SetApplicationEventSource(&application);
    GetChromaKeyToolState() = ChromaKeyToolState();
    Calls().clear();
    // Set before MakeView, so an engine the view asks for at any point is a counting one.
    SetChromaKeyEngineFactory([] { return std::unique_ptr<ChromaKeyEngine>(std::make_unique<CountingEngine>()); });
    // The subjects differ in their green part, 40, 80 and 120, so the three images are not alike.
    for (int number = 0; number < 3; ++number)
        images.push_back(AddPictureImage(*document, GreenScreen(qRgb(200, 40 + 40 * number, 30))));
    MakeView();
}

void ChromaKeyTest::MakeView()
{
    // Calling this again replaces the view over the same document; the new one is constructed
    // before the old one is destroyed.
    view = std::make_unique<View>(document.get());
    view->resize(700, 500);
    view->Create();
    view->SetActive(true);
    view->Refresh();
    view->SetTool(CImagesView::kChromaKeyTool);
}

void ChromaKeyTest::TearDown()
{
    // The view goes first, while the document and the event source it was made with still exist.
    view.reset();
    SetApplicationEventSource(nullptr);
    SetChromaKeyEngineFactory({});
    GetChromaKeyToolState() = ChromaKeyToolState();
    ImagesJobTest::TearDown();
}

void ChromaKeyTest::Select(std::initializer_list<int> indexes)
{
    // The first index is read without a check, so the list must name at least one cell. The loop
    // then marks each index, the first one again included.
    Cells().SetSelection(COwnerCellCtl::CellRef::ByIndex(*indexes.begin()), false);
    for (const int index : indexes)
        Cells().SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
}

QPoint ChromaKeyTest::OnImage(int index, double fx, double fy)
{
    const QRect r = view->GetChromaKeyImageRect(images[std::size_t(index)], Cell(index));
    // Fractions are cut to whole pixels; 0.5 is the middle, while 1.0 falls one pixel past the
    // right or bottom edge.
    return r.topLeft() + QPoint(int(r.width() * fx), int(r.height() * fy));
}

QPoint CellPointAtPixel(CImagesView& view, const CObjectID& image, const QRect& cell, int x, int y)
{
    const QRect r = view.GetChromaKeyImageRect(image, cell);
    QPoint point = r.topLeft();
    // Steps right until the point maps to pixel x or beyond, with 200 by 100 being the size of the
    // GreenScreen pictures. On an image drawn 100 wide each step covers 2 pixels, so asking for
    // pixel 3 gives the point that maps to 4.
    while (MulDiv(point.x() - r.x(), 200, r.width()) < x)
        point.rx()++;
    while (MulDiv(point.y() - r.y(), 100, r.height()) < y)
        point.ry()++;
    return point;
}

QPoint ChromaKeyTest::AtPixel(int index, int x, int y)
{
    return CellPointAtPixel(*view, images[std::size_t(index)], Cell(index), x, y);
}

void ChromaKeyTest::Press(int index, const QPoint& point, unsigned flags)
{
    // The left button is always added, so callers pass only modifier keys; Release sends no flags,
    // as the button is already up.
    view->OnCellLButtonDown(&Cells(), index, Cell(index), MK_LBUTTON | flags, point);
}

void ChromaKeyTest::Move(int index, const QPoint& point, unsigned flags)
{
    view->OnCellMouseMove(&Cells(), index, Cell(index), MK_LBUTTON | flags, point);
}

void ChromaKeyTest::Release(int index, const QPoint& point)
{
    view->OnCellLButtonUp(&Cells(), index, Cell(index), 0, point);
}

chromakey::KeyProfile ChromaKeyTest::Profile(int index)
{
    const ImageChromaKey key = Key(index);
    // These checks record a failure and carry on, because the fatal kind cannot be used in a
    // function that returns a value. An unreadable profile therefore comes back as a default one.
    EXPECT_EQ(key.kind, ImageChromaKey::kEngineProfile);
    const std::optional<chromakey::KeyProfile> profile = chromakey::ReadKeyProfile(key.profile);
    EXPECT_TRUE(profile.has_value()) << key.profile;
    return profile.value_or(chromakey::KeyProfile());
}
