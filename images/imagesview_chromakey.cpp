// The chroma-key tool of the images view: colour samples taken from the images go to the
// chroma-key engine, which moves the keying profile of every selected image; marquees add
// protected and garbage areas; the bar's values are previewed and applied. Each press or
// command is one step of the document's chroma-key undo ring.
#include "images/imagesview.h"

#include "chromakey/chromakeyengine.h"
#include "document/images/chromakey.h"
#include "document/thedocument.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/bmptoimage.h"
#include "com/classregistry.h"
#include "foundation/graphics/muldiv.h"
#include "imaging/processinginterfaces.h"
#include "images/cellgeometry.h"
#include "images/chromakeytoolstate.h"
#include "images/imagescommands.h"
#include "images/imageslog.h"
#include "images/primatteevents.h"
#include "shell/controls/dropeffect.h"
#include "shell/controls/mousekeyflags.h"
#include "shell/previewdevice.h"
#include "shell/viewcommands.h"
#include "foundation/events/applicationevents.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

// Interval given to m_repeatTimer. Only a continuous press with one of the operations from
// kMoreSpill to kLessDetail starts that timer, and the release of the button stops it.
constexpr int kRepeatInterval = 200;
// Delay given to RedrawSelectedCells when a value of the bar changes without being applied. The
// preview is keyed while a cell is drawn, so putting off the redraw puts off the engine's work
// too.
constexpr int kPreviewDelay = 500;
// Divides an image's rotation to get whole turns for the area interface: a stored rotation of 900
// becomes 0.25.
constexpr double kTenthsPerTurn = 3600.0;

using State = ChromaKeyToolState;

// The operations whose sample only goes to the bar.
bool SampleOnlyOperation(std::int32_t operation)
{
    // For these, ApplyChromaKeySample stops once the sample event is sent, so no stored profile
    // changes.
    return operation == State::kNone || operation == State::kAutoCompute || operation == State::kFineTune
        || operation == State::kPickSpillColor;
}

// The operations for which a selected cell is drawn with the profile from GetPreviewProfile
// instead of the stored key. kNone is sample-only as well, but has nothing to preview.
bool PreviewOperation(std::int32_t operation)
{
    return operation == State::kAutoCompute || operation == State::kFineTune || operation == State::kPickSpillColor;
}

// Carries out one sampling operation on the profile the engine holds at the moment.
// StoreEngineProfiles loads the image's own profile before the call and reads the result back
// after it.
HRESULT RunOperation(ChromaKeyEngine& engine, std::int32_t operation, const VARIANT& sample)
{
    switch (operation) {
    case State::kSelectBackground: return engine.SampleBackground(sample);
    case State::kCleanBackground: return engine.CleanBackground(sample);
    case State::kCleanForeground: return engine.CleanForeground(sample);
    case State::kSpillSponge: return engine.SpillSponge(sample);
    case State::kMatteSponge: return engine.MatteSponge(sample);
    case State::kMakeForegroundTransparent: return engine.MakeForegroundTransparent(sample);
    case State::kRestoreDetail: return engine.RestoreDetail(sample);
    case State::kMoreSpill: return engine.AdjustSpill(sample, true);
    case State::kLessSpill: return engine.AdjustSpill(sample, false);
    case State::kMoreMatte: return engine.AdjustMatte(sample, true);
    case State::kLessMatte: return engine.AdjustMatte(sample, false);
    case State::kMoreDetail: return engine.AdjustDetail(sample, true);
    case State::kLessDetail: return engine.AdjustDetail(sample, false);
    // An operation without a sampling call fails here, and StoreEngineProfiles then leaves the
    // image's record as it was.
    default: return E_INVALIDARG;
    }
}

// The record with the engine's profile switched on, its areas kept.
ImageChromaKey WithProfile(ImageChromaKey record, std::string profile)
{
    // The record came by value, so the caller's copy is untouched. Whatever it held besides these
    // three fields is carried over; ApplyPreviewProfiles relies on this by passing an empty record
    // when the areas have to go.
    record.kind = ImageChromaKey::kEngineProfile;
    record.isOn = true;
    record.profile = std::move(profile);
    return record;
}

// Maps a point of the view to a pixel of the bitmap shown in rect. With rect starting at x 100 and
// 200 wide, and a bitmap 1000 wide, x 150 gives 50 * 1000 / 200 = 250. The result is not clamped:
// a point left of rect comes out negative. The sides of rect are divisors, so callers rule out an
// empty one first.
QPoint ToPixel(const QPoint& point, const QRect& rect, const QSize& size)
{
    return QPoint(MulDiv(point.x() - rect.x(), size.width(), rect.width()),
                  MulDiv(point.y() - rect.y(), size.height(), rect.height()));
}

} // namespace

// --- Commands ------------------------------------------------------------------------------

bool CImagesView::OnChromaKeyCmdMsg(unsigned int id, CCmdUI* ui)
{
    State& state = GetChromaKeyToolState();
    const bool tool3 = m_tool == kChromaKeyTool;
    const bool selected = !GetSelectedImages().isEmpty();
    // An entry holds the command's id, its action, the test that enables it and the test that
    // checks it. The table is built anew on each call, so tool3 and selected are the values of
    // this one dispatch.
    std::vector<ViewCommand> entries;
    // The command ids are reckoned from the first one, so the four view commands must keep
    // consecutive ids in the order of the view modes 0 to 3.
    for (std::int32_t mode = 0; mode < 4; ++mode) {
        entries.push_back({ID_CHROMA_VIEW_UNKEYED + unsigned(mode), [this, mode] { SetChromaKeyViewMode(mode); }, nullptr,
                           [&state, mode] { return state.viewMode == mode; }});
    }
    const std::pair<unsigned int, std::int32_t> operations[] = {
        {ID_CHROMA_AUTO_COMPUTE, State::kAutoCompute},       {ID_CHROMA_SELECT_BACKGROUND, State::kSelectBackground},
        {ID_CHROMA_CLEAN_BACKGROUND, State::kCleanBackground}, {ID_CHROMA_CLEAN_FOREGROUND, State::kCleanForeground},
        {ID_CHROMA_SPILL_SPONGE, State::kSpillSponge},       {ID_CHROMA_MATTE_SPONGE, State::kMatteSponge},
        {ID_CHROMA_MAKE_TRANSPARENT, State::kMakeForegroundTransparent},
        {ID_CHROMA_RESTORE_DETAIL, State::kRestoreDetail},   {ID_CHROMA_FINE_TUNE, State::kFineTune},
        {ID_CHROMA_MORE_SPILL, State::kMoreSpill},           {ID_CHROMA_LESS_SPILL, State::kLessSpill},
        {ID_CHROMA_MORE_MATTE, State::kMoreMatte},           {ID_CHROMA_LESS_MATTE, State::kLessMatte},
        {ID_CHROMA_MORE_DETAIL, State::kMoreDetail},         {ID_CHROMA_LESS_DETAIL, State::kLessDetail},
        {ID_CHROMA_PICK_SPILL_COLOR, State::kPickSpillColor}, {ID_CHROMA_PROTECT_AREA, State::kProtectArea},
        {ID_CHROMA_GARBAGE_AREA, State::kGarbageArea},
    };
    for (const auto& [command, operation] : operations) {
        // Picking a spill colour and drawing the two kinds of area get no check mark; the other
        // operations show one while they are the current operation.
        const bool checkable = operation != State::kPickSpillColor && operation != State::kProtectArea
            && operation != State::kGarbageArea;
        entries.push_back({command, [this, operation = operation] { SetChromaKeyOperation(operation); }, nullptr,
                           checkable ? std::function<bool()>([&state, operation = operation] { return state.operation == operation; })
                                     : nullptr});
    }
    // Mode 0 is a solid colour, 1 the complement and 2 defocus; only mode 0 uses the colour. The
    // last solid colour is read when the command runs, not when the table is built. Without it, -1
    // is passed on, which reaches SetSpillColor as 0xFFFFFFFF. Setting the operation to kNone
    // first also brings up the tool and ends a running preview.
    const auto spill = [this](std::int32_t mode, bool last) {
        return [this, mode, last] {
            SetChromaKeyOperation(State::kNone);
            SetSpillReplacement(mode, last ? std::int32_t(GetLastSolidColor()) : -1);
        };
    };
    entries.push_back({ID_CHROMA_SPILL_SOLID, spill(0, false), nullptr, nullptr});
    entries.push_back({ID_CHROMA_SPILL_LAST_SOLID, spill(0, true), nullptr, nullptr});
    entries.push_back({ID_CHROMA_SPILL_COMPLEMENT, spill(1, false), nullptr, nullptr});
    entries.push_back({ID_CHROMA_SPILL_DEFOCUS, spill(2, false), nullptr, nullptr});
    // As with the view modes, the three algorithm commands need consecutive ids, since the
    // algorithm's number is added to the first.
    for (std::int32_t algorithm = 0; algorithm < 3; ++algorithm)
        entries.push_back({ID_CHROMA_ALGORITHM_0 + unsigned(algorithm), [this, algorithm] { SetChromaKeyAlgorithm(algorithm); },
                           nullptr, nullptr});
    const std::pair<unsigned int, std::int32_t> sampleModes[] = {
        {ID_CHROMA_SAMPLE_CLICK, State::kClick}, {ID_CHROMA_SAMPLE_CONTINUOUS, State::kContinuous},
        {ID_CHROMA_SAMPLE_MARQUEE, State::kMarquee}};
    // The sampling mode is only noted in the tool's state. It neither switches to the tool nor
    // sends an event, and the next press reads it in BeginChromaKeyPress.
    for (const auto& [command, mode] : sampleModes)
        entries.push_back({command, [&state, mode = mode] { state.sampleMode = mode; }, nullptr,
                           [&state, mode = mode] { return state.sampleMode == mode; }});
    // Zooming needs a selection or, outside the arrange mode, at least one thumbnail in the list.
    const auto ruleZ = [this, selected] { return selected || (!m_arrange.arrange && m_listCtl->GetCount() > 0); };
    // Wraps an action so that the chroma-key tool is active before it runs. The action is captured
    // by copy because the returned function outlives this call's argument.
    const auto inTool = [this](std::function<void()> run) {
        return [this, run] {
            if (m_tool != kChromaKeyTool)
                SetTool(kChromaKeyTool);
            run();
        };
    };
    entries.push_back({ID_CHROMA_ZOOM_IN, inTool([this] { ZoomThumbnail(1); }), ruleZ, nullptr});
    entries.push_back({ID_CHROMA_ZOOM_OUT, inTool([this] { ZoomThumbnail(-1); }), ruleZ, nullptr});
    entries.push_back({ID_CHROMA_ZOOM_RESET, inTool([this] { ResetThumbnailZoom(); }), ruleZ, nullptr});
    entries.push_back({ID_CHROMA_PAN_LEFT, inTool([this] { PanThumbnail(-1, 0); }), nullptr, nullptr});
    entries.push_back({ID_CHROMA_PAN_RIGHT, inTool([this] { PanThumbnail(1, 0); }), nullptr, nullptr});
    entries.push_back({ID_CHROMA_PAN_UP, inTool([this] { PanThumbnail(0, -1); }), nullptr, nullptr});
    entries.push_back({ID_CHROMA_PAN_DOWN, inTool([this] { PanThumbnail(0, 1); }), nullptr, nullptr});
    const auto inToolWithSelection = [tool3, selected] { return tool3 && selected; };
    entries.push_back({ID_CHROMA_KEY_COPY, [this] { OnChromaKeyCopy(); }, inToolWithSelection, nullptr});
    entries.push_back({ID_CHROMA_KEY_PASTE, [this] { OnChromaKeyPaste(); }, inToolWithSelection, nullptr});
    entries.push_back({ID_CHROMA_KEY_UNDO, [this] { OnChromaKeyUndo(true); },
                       [this, tool3] { return tool3 && m_document->CanUndo(); }, nullptr});
    entries.push_back({ID_CHROMA_KEY_REDO, [this] { OnChromaKeyUndo(false); },
                       [this, tool3] { return tool3 && m_document->CanRedo(); }, nullptr});

    return DispatchViewCommand(entries, id, ui);
}

// Takes the whole record of the first selected image, areas included, into m_chromaKey, the same
// store a Ctrl press on a picture fills. What a paste leaves out is decided at the paste. Nothing
// in the document changes, so a read-only job may be copied from.
void CImagesView::OnChromaKeyCopy()
{
    const QList<CObjectID> selected = GetSelectedImages();
    if (m_tool != kChromaKeyTool || selected.isEmpty()) {
        Beep();
        return;
    }
    m_chromaKey = m_document->GetImageChromaKey(selected.front());
}

void CImagesView::OnChromaKeyPaste()
{
    const QList<CObjectID> selected = GetSelectedImages();
    if (m_tool != kChromaKeyTool || selected.isEmpty()) {
        Beep();
        return;
    }
    // A job opened read-only keeps its chroma keys, as it keeps every other stored value.
    if (m_document->IsReadOnly())
        return;
    for (const CObjectID& image : selected) {
        const ImageChromaKey own = m_document->GetImageChromaKey(image);
        ImageChromaKey record = m_chromaKey;
        // The areas belong to the picture they were drawn on, so each image keeps its own and
        // takes only the rest of the copied key.
        record.opaque = own.opaque;
        record.garbage = own.garbage;
        m_document->SetImageChromaKey(image, record);
    }
    // Pushed once after the loop, so that a single undo takes the paste back from all the selected
    // images.
    m_document->PushUndoEntry();
}

// The paste of a Shift press: it changes the pressed image alone, whatever is selected. Shift by
// itself brings the key without areas, Ctrl adds the protected areas and Alt the garbage areas;
// with all three held the image gets the complete copied record, and its own areas are replaced.
void CImagesView::PasteChromaKeyOnto(const CObjectID& image, bool withOpaque, bool withGarbage)
{
    if (m_document->IsReadOnly())
        return;
    const ImageChromaKey own = m_document->GetImageChromaKey(image);
    ImageChromaKey record = m_chromaKey;
    if (!withOpaque)
        record.opaque = own.opaque;
    if (!withGarbage)
        record.garbage = own.garbage;
    m_document->SetImageChromaKey(image, record);
    m_document->PushUndoEntry();
}

void CImagesView::OnChromaKeyUndo(bool undo)
{
    // The flag picks the test as well as the step: a redo with nothing to redo beeps even when
    // there are steps to undo.
    if (m_tool != kChromaKeyTool || !(undo ? m_document->CanUndo() : m_document->CanRedo())) {
        Beep();
        return;
    }
    if (undo)
        m_document->Undo();
    else
        m_document->Redo();
}

void CImagesView::ResetThumbnailZoom()
{
    if (m_listCtl->GetCount() == 0)
        return;
    // The first function accepts every thumbnail it is asked about; the second puts a default
    // ThumbZoom in place of the old one, so the scale and both offsets are reset together.
    ForThumbnails([](ThumbZoom&) { return true; }, [](ThumbZoom& zoom) { zoom = ThumbZoom(); });
}

// --- The tool's settings --------------------------------------------------------------------

void CImagesView::SetChromaKeyViewMode(std::int32_t mode)
{
    State& state = GetChromaKeyToolState();
    // The range is checked before the mode is used as an index below; a mode outside 0 to 3
    // changes nothing but still brings up the tool.
    if (mode != state.viewMode && mode >= 0 && mode < 4) {
        // Filed under the mode being entered, so each mode remembers where it was entered from.
        // Going from keyed to matte stores keyed in the matte slot, and OnChromaKeyRButtonDown
        // reads that slot when matte is chosen again, which brings keyed back.
        m_previousViewMode[std::size_t(mode)] = state.viewMode;
        // Must be set before the event goes out, because the cells redrawn in answer to it read
        // the mode from the shared state.
        state.viewMode = mode;
        PrimatteViewChange changed;
        FireApplicationEvent(changed);
        // Without an application source (a test host) the view still follows its own change.
        if (!GetApplicationEventSource())
            m_listCtl->Redraw();
    }
    // Outside the test above on purpose of order: choosing the mode that is already set still
    // switches to the tool.
    if (m_tool != kChromaKeyTool)
        SetTool(kChromaKeyTool);
}

// Makes an operation the current one. Three things depend on the order here: the tool comes up
// first, the old operation's previews are dropped before the new one's starting values are set,
// and the event is sent last.
void CImagesView::SetChromaKeyOperation(std::int32_t operation)
{
    if (m_tool != kChromaKeyTool) {
        SetTool(kChromaKeyTool);
        m_listCtl->repaint();
    }
    State& state = GetChromaKeyToolState();
    if (operation == state.operation)
        return;
    const std::int32_t old = state.operation;
    state.operation = operation;
    if (old == State::kAutoCompute || old == State::kPickSpillColor) {
        // The cached profiles are filed by image only, not by operation, so those of the old
        // operation would otherwise be shown as the new one's. Fine tuning does not use the cache
        // and needs no clearing.
        m_previewProfiles.clear();
        RedrawSelectedCells(0);
    }
    if (operation == State::kAutoCompute) {
        // Both factors start at zero, so a first message from the bar with 0 and 0 counts as no
        // change and causes no further redraw.
        m_autoComputeFgFactor = 0.0f;
        m_autoComputeBgFactor = 0.0f;
        RedrawSelectedCells(0);
    } else if (operation == State::kPickSpillColor) {
        // The preview starts from the last solid colour, and OnSpillSuppressColorValues compares
        // the bar's first value with it.
        m_solidColor = GetLastSolidColor();
        RedrawSelectedCells(0);
    }
    // Sent only after the state and the starting values are in place, so that whoever handles the
    // event finds the new operation complete.
    PrimatteOpChange changed;
    FireApplicationEvent(changed);
}

// Redraws the cells of the selected images, at once for a delay of 0 and otherwise through
// RedrawCellLater. A selected image without an entry in m_cellOfImage has no cell to redraw and is
// passed over.
void CImagesView::RedrawSelectedCells(int delay)
{
    for (const CObjectID& image : GetSelectedImages()) {
        const auto cell = m_cellOfImage.find(image);
        if (cell == m_cellOfImage.end())
            continue;
        if (delay > 0)
            m_listCtl->RedrawCellLater(COwnerCellCtl::CellRef::ById(cell->second), delay);
        else
            m_listCtl->RedrawCell(COwnerCellCtl::CellRef::ById(cell->second));
    }
}

// The selected images that a change of key may touch. Blank images are left out, and a read-only
// job gives an empty list. StoreEngineProfiles and ApplyPreviewProfiles depend on that for their
// read-only check, as they make none of their own.
std::vector<CObjectID> CImagesView::GetChromaKeyTargets() const
{
    std::vector<CObjectID> targets;
    if (m_document->IsReadOnly())
        return targets;
    for (const CObjectID& image : GetSelectedImages()) {
        if (!m_document->IsBlankImage(image))
            targets.push_back(image);
    }
    return targets;
}

// Runs one change on the stored profile of each target: load into the engine, change, read back,
// store. The result says that there were targets and an engine, not that each image succeeded;
// failed ones are logged and skipped. No undo entry is pushed here, because a continuous press
// calls this many times and must still be a single step.
bool CImagesView::StoreEngineProfiles(const std::function<HRESULT(ChromaKeyEngine&, const ImageChromaKey&)>& change)
{
    const std::vector<CObjectID> targets = GetChromaKeyTargets();
    if (targets.empty())
        return false;
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    if (!engine)
        return false;
    for (const CObjectID& image : targets) {
        const ImageChromaKey record = m_document->GetImageChromaKey(image);
        // One engine serves all the images, so each image's profile has to be loaded before the
        // change. If loading fails the image must be skipped, or a profile left from the image
        // before could be stored on it.
        HRESULT hr = engine->SetProfile(record.profile);
        if (FAILED(hr)) {
            qCWarning(lcImages).noquote() << "The chroma-key engine cannot read the profile of the image" << image
                                          << "; it is left as it was";
            continue;
        }
        hr = change(*engine, record);
        std::string profile;
        // Read back only after a successful change, so a record is either replaced with a complete
        // new profile or not written at all.
        if (SUCCEEDED(hr))
            hr = engine->GetProfile(&profile);
        if (FAILED(hr)) {
            qCWarning(lcImages, "The chroma-key engine failed on an image (0x%08x)", unsigned(hr));
            continue;
        }
        m_document->SetImageChromaKey(image, WithProfile(record, profile));
    }
    return true;
}

// The algorithm is kept in each image's profile, not in the tool's state, so it changes the
// selected images at once and as one undo step.
void CImagesView::SetChromaKeyAlgorithm(std::int32_t algorithm)
{
    if (StoreEngineProfiles([algorithm](ChromaKeyEngine& engine, const ImageChromaKey&) {
            return engine.SetAlgorithm(algorithm);
        }))
        m_document->PushUndoEntry();
}

void CImagesView::SetSpillReplacement(std::int32_t mode, std::int32_t colour)
{
    // While the spill colour is being picked, selected cells are drawn with the preview profile.
    // Left on, that would hide the replacement about to be stored.
    if (GetChromaKeyToolState().operation == State::kPickSpillColor)
        SetChromaKeyOperation(State::kNone);
    if (StoreEngineProfiles([mode, colour](ChromaKeyEngine& engine, const ImageChromaKey&) {
            if (mode == 1)
                return engine.SetSpillComplement();
            if (mode == 2)
                return engine.SetSpillDefocus();
            return engine.SetSpillColor(std::uint32_t(colour));
        }))
        m_document->PushUndoEntry();
}

// --- The bar's values -------------------------------------------------------------------------

void CImagesView::OnFineTuneProfile(const std::string& profile, bool apply)
{
    // Applying stores the profile that came with the call on every target. A preview only keeps it
    // in m_fineTuneProfile, where GetPreviewProfile finds it when the cells are drawn.
    if (apply) {
        ApplyPreviewProfiles([&profile](const CObjectID&) { return profile; });
        return;
    }
    if (profile != m_fineTuneProfile) {
        m_fineTuneProfile = profile;
        RedrawSelectedCells(kPreviewDelay);
    }
}

void CImagesView::OnAutoComputeValues(float fgFactor, float bgFactor, bool apply)
{
    // Compared before the members are overwritten. The members must then hold the new factors
    // before TakePreviewValue runs, since GetPreviewProfile reads them from there.
    const bool changed = fgFactor != m_autoComputeFgFactor || bgFactor != m_autoComputeBgFactor;
    m_autoComputeFgFactor = fgFactor;
    m_autoComputeBgFactor = bgFactor;
    TakePreviewValue(changed, apply);
}

void CImagesView::OnSpillSuppressColorValues(std::uint32_t colour, bool apply)
{
    const bool changed = colour != m_solidColor;
    m_solidColor = colour;
    TakePreviewValue(changed, apply);
}

void CImagesView::TakePreviewValue(bool changed, bool apply)
{
    // What is applied is what the bar shows, even when no change of it came before.
    if (changed) {
        // These were worked out from the old value. They have to go before the apply below, which
        // would otherwise store a stale cached profile. When nothing changed the cache stays, and
        // the profiles already previewed are the ones stored.
        m_previewProfiles.clear();
        if (!apply)
            RedrawSelectedCells(kPreviewDelay);
    }
    if (apply)
        ApplyPreviewProfiles([this](const CObjectID& image) { return GetPreviewProfile(image); });
}

void CImagesView::ApplyPreviewProfiles(const std::function<std::string(const CObjectID&)>& profileOf)
{
    const std::vector<CObjectID> targets = GetChromaKeyTargets();
    // The engine made here serves only as a test and is released at once. Without an engine there
    // would be no profiles to compute, and the images' present keys must not be replaced.
    if (targets.empty() || !CreateChromaKeyEngine())
        return;
    for (const CObjectID& image : targets) {
        // A fresh record: what the bar applies replaces the image's areas and built-in key.
        m_document->SetImageChromaKey(image, WithProfile(ImageChromaKey(), profileOf(image)));
    }
    m_document->PushUndoEntry();
}

// The profile an image would get if the bar's present values were applied. It is used both for
// drawing the preview and for applying, so the two agree. Computed profiles stay in
// m_previewProfiles until a value or the operation changes; a failure returns an empty string and
// is not cached, so the next request tries again.
std::string CImagesView::GetPreviewProfile(const CObjectID& image)
{
    const State& state = GetChromaKeyToolState();
    // Fine tuning hands over a finished profile, the same for all images, so neither the engine
    // nor the cache is needed.
    if (state.operation == State::kFineTune)
        return m_fineTuneProfile;
    if (const auto cached = m_previewProfiles.find(image); cached != m_previewProfiles.end())
        return cached->second;
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    if (!engine)
        return std::string();
    HRESULT hr = S_OK;
    if (state.operation == State::kAutoCompute) {
        const ImageBitmap bitmap = m_document->GetImageBitmap(image, 0);
        // The engine takes the background factor first, whereas OnAutoComputeValues takes the
        // foreground factor first. Both are floats, so a swap would compile unnoticed.
        hr = bitmap ? engine->AutoCompute(BitmapToQImage(bitmap), m_autoComputeBgFactor, m_autoComputeFgFactor)
                    : E_FAIL;
    } else if (state.operation == State::kPickSpillColor) {
        const ImageChromaKey record = m_document->GetImageChromaKey(image);
        // Starting from the image's own profile keeps the rest of its key while the spill colour
        // changes. An image without an engine profile starts from the state of a new engine.
        if (record.kind == ImageChromaKey::kEngineProfile)
            hr = engine->SetProfile(record.profile);
        if (SUCCEEDED(hr))
            hr = engine->SetSpillColor(m_solidColor);
    }
    std::string profile;
    if (SUCCEEDED(hr))
        hr = engine->GetProfile(&profile);
    if (FAILED(hr)) {
        qCWarning(lcImages, "No preview profile for an image (0x%08x)", unsigned(hr));
        return std::string();
    }
    m_previewProfiles[image] = profile;
    return profile;
}

// --- Presses and samples --------------------------------------------------------------------------

QRect CImagesView::GetChromaKeyImageRect(const CObjectID& image, const QRect& cell, QRect* uncropped)
{
    // An image whose key cannot be made (a profile the engine cannot read) still has its
    // place: its source bitmap is as large.
    ImageBitmap bitmap = m_document->GetImageBitmap(image, 4);
    if (!bitmap)
        bitmap = m_document->GetImageBitmap(image, 0);
    if (!bitmap)
        return QRect();
    const QSize size = BitmapSize(bitmap.Get());
    if (size.isEmpty())
        return QRect();
    const QSize display = GetDisplaySize(image, size);
    const QRect f = FitAspectRect(CellMetrics::Get().PictureRect(cell), display.width(), display.height());
    const ThumbZoom& zoom = GetThumbZoom(image);
    // The offsets are fractions of the zoomed size. A fitted picture 100 wide with its centre at
    // 60, scale 2 and zoom.x 0.25 becomes 200 wide with its centre at 60 + 50 = 110, so it starts
    // at 110 - 100 = 10. The result may reach far outside the cell, and callers must clip or test
    // against PictureRect.
    const int w = int(f.width() * zoom.scale);
    const int h = int(f.height() * zoom.scale);
    const int cx = int(double((f.x() + RightOf(f)) / 2) + zoom.x * w);
    const int cy = int(double((f.y() + BottomOf(f)) / 2) + zoom.y * h);
    const QRect rect(cx - w / 2, cy - h / 2, w, h);
    // Works back from the cropped picture to the place of the whole one. With w 200, its centre at
    // 110, Scale 0.5 and CropX 0.1, the whole is 400 wide and starts at 110 - 200 - 40 = -130. The
    // early returns above leave *uncropped untouched, so callers should look at the returned
    // rectangle first.
    if (uncropped) {
        const ImageCropScale crop = m_document->GetImageCropScaleForView(image, m_viewId);
        const int w2 = int(w / crop.Scale);
        const int h2 = int(h / crop.Scale);
        const int left = (rect.x() + RightOf(rect)) / 2 - w2 / 2 - int(w2 * crop.CropX);
        const int top = (rect.y() + BottomOf(rect)) / 2 - h2 / 2 - int(h2 * crop.CropY);
        *uncropped = QRect(left, top, w2, h2);
    }
    return rect;
}

// Starts a press on a picture. True means that a marquee begins and the work waits for the
// release; false means that the sample was taken here, or that the image is blank and nothing
// started. The anchor, image and cell are noted for the moves and the release that follow.
bool CImagesView::BeginChromaKeyPress(const CObjectID& image, const QRect& cell, const QPoint& point)
{
    if (m_document->IsBlankImage(image))
        return false;
    const State& state = GetChromaKeyToolState();
    m_bandAnchor = point;
    m_chromaLastPoint = point;
    m_pressImageId = image;
    m_pressRect = cell;
    m_chromaPressHeld = true;
    if (state.operation == State::kProtectArea || state.operation == State::kGarbageArea
        || state.sampleMode == State::kMarquee)
        return true;
    if (state.sampleMode == State::kContinuous) {
        // Cleared so that the release can tell whether any sample of this press got through; only
        // then does it push an undo entry.
        m_sampleApplied = false;
        SampleChromaKeyRect(image, cell, point, point);
        // The range test needs the six more and less operations to keep neighbouring values, from
        // kMoreSpill to kLessDetail, with no others between them.
        if (state.operation >= State::kMoreSpill && state.operation <= State::kLessDetail)
            m_repeatTimer.start(kRepeatInterval);
        return false;
    }
    // A click is finished at the press. With the flag down, the moves and the release return at
    // once, which is why the undo entry is pushed here and not on release.
    m_chromaPressHeld = false;
    SampleChromaKeyRect(image, cell, point, point);
    m_document->PushUndoEntry();
    return false;
}

void CImagesView::SampleChromaKeyRect(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b)
{
    if (image.isEmpty() || m_document->IsBlankImage(image))
        return;
    const ImageBitmap bitmap = m_document->GetImageBitmap(image, 0);
    if (!bitmap)
        return;
    const QSize size = BitmapSize(bitmap.Get());
    const QRect r = GetChromaKeyImageRect(image, cell);
    // One corner on the picture is enough, so a marquee may begin on it and end outside; the part
    // outside is cut off by the limits below.
    if (size.isEmpty() || (!r.contains(a) && !r.contains(b)))
        return;
    const QPoint pa = ToPixel(a, r, size);
    const QPoint pb = ToPixel(b, r, size);
    const auto limit = [](int value, int high) { return std::clamp(value, 0, high); };
    const int left = limit(std::min(pa.x(), pb.x()), size.width());
    const int top = limit(std::min(pa.y(), pb.y()), size.height());
    // One is added so that a single point still covers a pixel: a click that maps to pixel 40 asks
    // for 40 to 41 instead of an empty span.
    const int right = limit(std::max(pa.x(), pb.x()), size.width()) + 1;
    const int bottom = limit(std::max(pa.y(), pb.y()), size.height()) + 1;
    // Emptied before anything can fail, so that a held press does not go on repeating the sample
    // of an earlier place.
    m_lastSample.Clear();
    const auto sampler = QueryInterfaceOf<qyvImage::IImageColorSample>(bitmap.Get(), qyvImage::IID_IImageColorSample);
    if (!sampler)
        return;
    const HRESULT hr = sampler->GetColorSample(left, top, right, bottom, m_lastSample.Receive());
    if (FAILED(hr)) {
        qCWarning(lcImages, "No colour sample from an image (0x%08x)", unsigned(hr));
        return;
    }
    ApplyChromaKeySample(m_lastSample.get());
    m_sampleApplied = true;
    m_deferredClick = false;
}

void CImagesView::ApplyChromaKeySample(const VARIANT& sample)
{
    if (GetSelectedImages().isEmpty())
        return;
    PrimatteSendSample sent(sample);
    // Sent before the operation is looked at, so the bar receives the sample even when no profile
    // is going to change.
    m_document->Fire(sent);
    const std::int32_t operation = GetChromaKeyToolState().operation;
    if (SampleOnlyOperation(operation))
        return;
    // The result is not used: the undo entry is left to the click or to the release, which makes a
    // whole drag or a run of repeats one step.
    StoreEngineProfiles([operation, &sample](ChromaKeyEngine& engine, const ImageChromaKey&) {
        return RunOperation(engine, operation, sample);
    });
}

void CImagesView::OnChromaKeyRepeat()
{
    // Each repeat starts from the profile the one before it stored, so holding the button moves
    // the key further with the same sample. Nothing happens once the button is up or when no
    // sample was obtained.
    if (m_chromaPressHeld && m_lastSample.vt() != VT_EMPTY)
        ApplyChromaKeySample(m_lastSample.get());
}

// Adds one area to the pressed image only, not to the whole selection, and pushes its own undo
// entry. The caller names the two corners in any order.
void CImagesView::AddChromaKeyRegion(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b,
                                     bool opaque)
{
    if (image.isEmpty() || m_document->IsBlankImage(image) || m_document->IsReadOnly())
        return;
    const ImageBitmap bitmap = m_document->GetImageBitmap(image, 0);
    if (!bitmap)
        return;
    const QSize size = BitmapSize(bitmap.Get());
    const QRect r = GetChromaKeyImageRect(image, cell);
    if (size.isEmpty() || r.isEmpty())
        return;
    const QPoint pa = ToPixel(a, r, size);
    const QPoint pb = ToPixel(b, r, size);
    ChromaKeyRegion region;
    region.shape = m_bandShape;
    // Areas are kept in thousandths of the bitmap's size, which makes them independent of the
    // zoom: pixels 500 to 1500 of a bitmap 2000 wide become 250 to 750. The corners are not
    // clamped, so a marquee drawn past an edge gives values below 0 or above 1000.
    region.left = MulDiv(1000, std::min(pa.x(), pb.x()), size.width());
    region.top = MulDiv(1000, std::min(pa.y(), pb.y()), size.height());
    region.right = MulDiv(1000, std::max(pa.x(), pb.x()), size.width());
    region.bottom = MulDiv(1000, std::max(pa.y(), pb.y()), size.height());
    // Read afresh so that the area joins those already there; the profile and the on switch are
    // written back as they were.
    ImageChromaKey record = m_document->GetImageChromaKey(image);
    (opaque ? record.opaque : record.garbage).append(region);
    m_document->SetImageChromaKey(image, record);
    m_document->PushUndoEntry();
}

void CImagesView::AddOpaqueRegion(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b)
{
    AddChromaKeyRegion(image, cell, a, b, true);
}

void CImagesView::AddGarbageRegion(const CObjectID& image, const QRect& cell, const QPoint& a, const QPoint& b)
{
    AddChromaKeyRegion(image, cell, a, b, false);
}

// --- The mouse in the tool ----------------------------------------------------------------------

bool CImagesView::OnChromaKeyImage(const CObjectID& image, const QRect& cell, const QPoint& point)
{
    // Both tests are needed: a zoomed picture can reach beyond the part of the cell that shows it,
    // and a small one does not fill that part.
    return CellMetrics::Get().PictureRect(cell).contains(point) && GetChromaKeyImageRect(image, cell).contains(point);
}

// Sorts a press by its keys, and the order matters. Copying with Ctrl and pasting with Shift come
// before the selection test and so work on unselected cells too. Everything after that test needs
// a selected cell: Alt drags the picture, and a plain press samples or starts a marquee.
void CImagesView::OnChromaKeyLButtonDown(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                                         const QPoint& point)
{
    const CObjectID image = GetImageIdAt(index);
    const bool onImage = OnChromaKeyImage(image, cell, point);
    const bool control = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    const bool alt = (flags & MK_ALT) != 0 || (QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    if (onImage && control && !shift) {
        m_chromaKey = m_document->GetImageChromaKey(image);
        // The press was a copy, so the click that belongs to it must not change the selection as
        // well. The paste below does the same.
        m_skipNextClickSelection = true;
        return;
    }
    if (onImage && shift) {
        PasteChromaKeyOnto(image, control, alt);
        m_skipNextClickSelection = true;
        return;
    }
    if (!ctl->IsSelected(COwnerCellCtl::CellRef::ByIndex(index)))
        return;
    // Tested before onImage, so a picture can also be dragged by the empty part of its cell, for
    // instance after it was moved almost out of sight.
    if (alt) {
        m_altDragImage = image;
        m_chromaLastPoint = point;
        m_chromaPressHeld = true;
        return;
    }
    if (!onImage) {
        ctl->SetSelection(COwnerCellCtl::CellRef::ByIndex(index), true);
        return;
    }
    m_bandShape = control ? ChromaKeyRegion::kRectangle : ChromaKeyRegion::kEllipse;
    if (BeginChromaKeyPress(image, cell, point)) {
        m_bandActive = true;
        m_listCtl->RedrawCell(COwnerCellCtl::CellRef::ByIndex(index));
    }
}

void CImagesView::OnChromaKeyMouseMove(int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    // Set only by a marquee, a continuous press or an Alt drag, so plain movement and the rest of
    // a finished click end here.
    if (!m_chromaPressHeld)
        return;
    const QPoint last = m_chromaLastPoint;
    m_chromaLastPoint = point;
    if (m_bandActive) {
        // Ctrl held while the band is drawn makes it a rectangle, as Ctrl at the press would
        // (a press with Ctrl copies the key instead).
        m_bandShape = (flags & MK_CONTROL) ? ChromaKeyRegion::kRectangle : ChromaKeyRegion::kEllipse;
        RepaintImageCell(m_pressImageId);
        return;
    }
    if (!m_altDragImage.isEmpty()) {
        const QRect r = GetChromaKeyImageRect(m_altDragImage, cell);
        if (!cell.isEmpty() && !r.isEmpty()) {
            ThumbZoom& zoom = GetThumbZoom(m_altDragImage);
            // Dividing by the zoomed width matches the way GetChromaKeyImageRect multiplies the
            // offset by it, so the picture follows the pointer: 20 pixels on a picture 200 wide
            // add 0.1, which moves it by 20 again.
            zoom.x += double(point.x() - last.x()) / r.width();
            zoom.y += double(point.y() - last.y()) / r.height();
            RepaintImageCell(m_altDragImage);
        }
        return;
    }
    const State& state = GetChromaKeyToolState();
    if (index < 0 || point == last || state.sampleMode != State::kContinuous || state.operation == State::kProtectArea
        || state.operation == State::kGarbageArea)
        return;
    // The image now under the pointer, which need not be the pressed one: a continuous drag may
    // gather samples from several pictures, and each sample still changes the selected images.
    const CObjectID image = GetImageIdAt(index);
    if (OnChromaKeyImage(image, cell, point))
        SampleChromaKeyRect(image, cell, point, point);
}

void CImagesView::EndRubberBand()
{
    // Must be cleared before the repaint, or the cell would be drawn with the marquee once more.
    m_bandActive = false;
    RepaintImageCell(m_pressImageId);
}

void CImagesView::OnChromaKeyLButtonUp(const QRect& cell, const QPoint& point)
{
    if (!m_chromaPressHeld)
        return;
    // The flag, the drag image and the timer are all put back before the work below, so no repeat
    // can add to a press that has ended.
    m_chromaPressHeld = false;
    m_altDragImage = CObjectID();
    m_repeatTimer.stop();
    if (m_bandActive) {
        EndRubberBand();
        const std::int32_t operation = GetChromaKeyToolState().operation;
        // An area is measured against the cell noted at the press, whatever cell the button is
        // released over.
        if (operation == State::kProtectArea)
            AddOpaqueRegion(m_pressImageId, m_pressRect, m_bandAnchor, point);
        else if (operation == State::kGarbageArea)
            AddGarbageRegion(m_pressImageId, m_pressRect, m_bandAnchor, point);
        else
            SampleChromaKeyRect(m_pressImageId, cell, m_bandAnchor, point);
    }
    // One undo entry for the whole press, and none if no sample got through. The area functions
    // push their own and do not set this flag.
    if (m_sampleApplied) {
        m_sampleApplied = false;
        m_document->PushUndoEntry();
    }
}

void CImagesView::OnChromaKeyRButtonDown(unsigned flags)
{
    const bool control = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    // No key chooses the unkeyed view, Shift the view on the background, Ctrl the matte, and both
    // together the keyed view.
    std::int32_t choice = control ? (shift ? State::kKeyed : State::kMatte) : (shift ? State::kOnBackground : State::kUnkeyed);
    // Pressing again for the view already shown goes back to the one it was entered from, so the
    // same press switches back and forth between two views.
    if (choice == GetChromaKeyToolState().viewMode)
        choice = m_previousViewMode[std::size_t(choice)];
    SetChromaKeyViewMode(choice);
}

// --- Events -------------------------------------------------------------------------------------------

bool CImagesView::OnChromaKeyEvent(Event& event)
{
    // The mode was already changed in the shared state by whoever sent this; only the drawing is
    // left to do.
    if (dynamic_cast<PrimatteViewChange*>(&event)) {
        m_listCtl->Redraw();
        return true;
    }
    if (auto* fineTune = dynamic_cast<TmpPrimatte*>(&event)) {
        // In this and the two events below, a non-zero Apply stores the values and zero only
        // previews them.
        OnFineTuneProfile(fineTune->Profile, fineTune->Apply != 0);
        return true;
    }
    if (auto* factors = dynamic_cast<PrimatteAutoComputeValues*>(&event)) {
        OnAutoComputeValues(factors->FgFactor, factors->BgFactor, factors->Apply != 0);
        return true;
    }
    if (auto* colour = dynamic_cast<PrimatteSpillSuppressColorValues*>(&event)) {
        OnSpillSuppressColorValues(colour->Color, colour->Apply != 0);
        return true;
    }
    return false;
}

// --- Drawing ------------------------------------------------------------------------------------------

bool CImagesView::DrawChromaKeyToolCell(QPainter* dc, const QRect& cell, const CObjectID& image, bool fast)
{
    const State& state = GetChromaKeyToolState();
    const bool matte = state.viewMode == State::kMatte;
    const std::uint32_t fill = matte ? 0x808080 : 0xFFFFFF;
    const std::uint32_t hatch = matte ? 0x404040 : 0xA0A0A0;
    // Kind 3 is the picture before keying and kind 4 the keyed one. When there is no bitmap the
    // function returns false before it has drawn anything or touched the painter.
    ImageBitmap bitmap = GetCellBitmap(image, state.viewMode == State::kUnkeyed ? 3 : 4, fast);
    if (!bitmap)
        return false;
    const auto cell_ = m_cellOfImage.find(image);
    const bool selected = cell_ != m_cellOfImage.end()
        && m_listCtl->IsSelected(COwnerCellCtl::CellRef::ById(cell_->second));
    // Only selected cells show the bar's values, because only selected images would receive them.
    // The unkeyed view has no key to preview.
    if (state.viewMode != State::kUnkeyed && selected && PreviewOperation(state.operation)) {
        bitmap = KeyedPreview(image);
        if (!bitmap)
            return false;
    }
    const QRect r = GetChromaKeyImageRect(image, cell);
    // A zoomed picture may be larger than its place in the cell; the clip keeps it from painting
    // over the neighbours.
    const QRect clip = CellMetrics::Get().PictureRect(cell).intersected(r);
    dc->save();
    dc->fillRect(clip, ColorFromRef(fill));
    dc->fillRect(clip, QBrush(ColorFromRef(hatch), Qt::DiagCrossPattern));
    dc->setClipRect(clip);
    if (state.viewMode == State::kOnBackground) {
        if (const ImageBitmap background = m_document->GetImageBackgroundBitmap(image)) {
            const QSize size = BitmapSize(background.Get());
            if (!size.isEmpty())
                GetPreviewDevice().DrawImage(dc, FillAspectRect(r, size.width(), size.height()), background.Get());
        }
    }
    // The key lives in the bitmap's alpha, which the matte carries to the drawing.
    ComPtr<qyvImage::IImage> alpha;
    if (const auto source = QueryInterfaceOf<qyvImage::IImageMatte>(bitmap.Get(), qyvImage::IID_IImageMatte))
        source->GetMatte(alpha.ReleaseAndGetAddressOf());
    if (matte) {
        if (alpha)
            GetPreviewDevice().DrawImage(dc, r, alpha.Get());
        // This operation inverts what is already painted and ignores the black of the brush. The
        // mode has to be set back afterwards, or the frame and the marquee would invert too
        // instead of being drawn.
        dc->setCompositionMode(QPainter::RasterOp_NotDestination);
        dc->fillRect(r, Qt::black);
        dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (state.viewMode == State::kUnkeyed || !alpha) {
        // A bitmap that supplies no matte is drawn whole, as in the unkeyed view.
        GetPreviewDevice().DrawImage(dc, r, bitmap.Get());
    } else {
        GetPreviewDevice().DrawMaskedImage(dc, r, bitmap.Get(), -1, alpha.Get());
    }
    dc->setClipping(false);
    dc->setPen(Qt::black);
    dc->setBrush(Qt::NoBrush);
    // With a thin pen drawRect covers one pixel more than the rectangle's width and height, so the
    // frame is made one smaller to lie on the picture's own edge.
    dc->drawRect(r.adjusted(0, 0, -1, -1));
    if (m_bandActive && m_pressImageId == image) {
        // The marquee while the button is held: a dotted line the shape of the area to come.
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        dc->setPen(pen);
        // Normalised because a marquee drawn up or to the left has its second corner before the
        // first.
        const QRect band = QRect(m_bandAnchor, m_chromaLastPoint).normalized();
        if (m_bandShape == ChromaKeyRegion::kEllipse)
            dc->drawEllipse(band);
        else
            dc->drawRect(band);
    }
    dc->restore();
    return true;
}

// Keys a bitmap with the profile being previewed, without storing anything. A null result makes
// DrawChromaKeyToolCell return false.
ComPtr<qyvImage::IImage> CImagesView::KeyedPreview(const CObjectID& image)
{
    const ImageBitmap source = m_document->GetImageBitmap(image, 3);
    if (!source)
        return ImageBitmap();
    ImageBitmap preview;
    HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IImage,
                                  reinterpret_cast<void**>(preview.ReleaseAndGetAddressOf()));
    // The key is written into the bitmap object, so it works on a copy and the document's unkeyed
    // bitmap stays unkeyed.
    if (SUCCEEDED(hr))
        hr = preview->Copy(source.Get());
    const auto key = SUCCEEDED(hr) ? QueryInterfaceOf<qyvImage::IProfileKey>(preview.Get(), qyvImage::IID_IProfileKey)
                                   : ComPtr<qyvImage::IProfileKey>();
    if (SUCCEEDED(hr))
        hr = key ? key->KeyByProfile(GetPreviewProfile(image).c_str()) : E_NOINTERFACE;
    const ImageChromaKey record = m_document->GetImageChromaKey(image);
    // The areas come from the stored record and are set on the same object after it was keyed. An
    // image without areas does not need the regions interface at all, so its absence is an error
    // only when there are areas to respect.
    if (SUCCEEDED(hr) && (!record.opaque.isEmpty() || !record.garbage.isEmpty())) {
        const auto regions = QueryInterfaceOf<qyvImage::IProfileKeyRegions>(key.Get(), qyvImage::IID_IProfileKeyRegions);
        hr = regions ? regions->SetRegions(AppendRegionsText(record.opaque).c_str(),
                                           AppendRegionsText(record.garbage).c_str(),
                                           float(m_document->GetImageRotation(image) / kTenthsPerTurn))
                     : E_NOINTERFACE;
    }
    if (FAILED(hr)) {
        qCWarning(lcImages, "The chroma-key preview of an image could not be keyed (0x%08x)", unsigned(hr));
        return ImageBitmap();
    }
    return preview;
}
