// The control's clipboard: formatted text as a text-image block, and plain text beside it.
#include "shell/controls/qyvtextimagectrl.h"

#include "shell/controls/controlslog.h"
#include "shell/controls/qyvtextimagectrl_p.h"
#include "shell/controls/textimageclip.h"

#include "foundation/files/registeredtypes.h"

#include "oleauto/bstr.h"
#include "oleauto/takebstr.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <map>

namespace {

// Null when the item has no paragraph interface; copying and pasting then go on without paragraph
// formats.
ComPtr<qyvImage::ITextParagraphs> Paragraphs(qyvImage::ITextItem& text)
{
    return QueryOptional<qyvImage::ITextParagraphs>(&text, qyvImage::IID_ITextParagraphs);
}

// A block from the clipboard: its runs and paragraphs only when they can be trusted, else
// its text alone; the plain text when there is no block.
TextImageClip ClipboardContent(const QMimeData& data)
{
    const QString format = TextImageClipboardFormat();
    if (data.hasFormat(format)) {
        const QByteArray block = data.data(format);
        if (std::optional<TextImageClip> clip = DecodeTextImageClip(block))
            return *clip;
        qCWarning(lcControls) << "A text-image block on the clipboard does not hold together; pasting its text only";
        // When not even the block's text can be recovered, the plain text beside it is used.
        if (std::optional<QString> text = TextImageClipText(block))
            return TextImageClip{*text, {}, {}};
    }
    return TextImageClip{data.hasText() ? data.text() : QString(), {}, {}};
}

// Where a record's reach ends: the next record's offset or the end of the text.
template <class Records>
std::int32_t ReachOf(const Records& records, std::size_t index, std::int32_t length)
{
    // Offsets 0, 4 and 9 in a text of 12 reach to 4, 9 and 12, which gives Paste lengths of 4, 5
    // and 3. The records have to be in ascending order for this.
    return index + 1 < records.size() ? std::int32_t(records[index + 1].offset) : length;
}

} // namespace

void CQyvTextImageCtrl::Copy()
{
    if (!m_layout)
        throw ComError(E_POINTER);
    const std::int32_t start = GetSelStart();
    const std::int32_t end = GetSelEnd();
    if (start == end)
        return;
    // The start bound may lie after the end: 9 and 4 give a lower bound of 4 and a count of 5.
    const std::int32_t lo = std::min(start, end);
    const std::int32_t count = std::abs(end - start);
    TextImageClip clip;
    BSTR text = nullptr;
    CheckEngine(Text().GetText(lo, count, &text));
    clip.text = oleauto::TakeBstr(text);

    // The map orders the runs by offset and keeps one for each, as ReachOf needs, in whatever
    // order the positions come. Offsets count from the selection: when it begins at 10, a run at
    // 14 gets offset 4.
    std::map<std::uint32_t, qyvImage::CharFormat> runs;
    ComPtr<qyvImage::IEnumTextPositions> starts;
    CheckEngine(m_layout->EnumFormatRuns(lo, count, -1, starts.ReleaseAndGetAddressOf()));
    std::int32_t position = 0;
    for (HRESULT hr = starts->Next(&position); hr == S_OK; hr = starts->Next(&position)) {
        qyvImage::CharFormat format;
        CheckEngine(Text().GetCharFormat(position, 1, 0xFFFFFFFF, &format));
        runs[std::uint32_t(position - lo)] = format;
    }
    for (const auto& [offset, format] : runs)
        clip.runs.push_back({offset, format});

    if (ComPtr<qyvImage::ITextParagraphs> paragraphs = Paragraphs(Text())) {
        qyvImage::ParaFormat format;
        CheckEngine(paragraphs->GetParaFormat(lo, 1, 0xFFFFFFFF, &format));
        clip.paragraphs.push_back({0, format});
        // Offset 0 has its record already, so the search starts at 1. Later records sit on the
        // carriage return itself: two letters, a return and two more letters give records at 0 and
        // 2.
        for (int index = 1; index < clip.text.size(); ++index) {
            if (clip.text.at(index) != QChar(13))
                continue;
            CheckEngine(paragraphs->GetParaFormat(lo + index, 1, 0xFFFFFFFF, &format));
            clip.paragraphs.push_back({std::uint32_t(index), format});
        }
    }

    auto data = std::make_unique<QMimeData>();
    data->setData(TextImageClipboardFormat(), EncodeTextImageClip(clip));
    data->setText(clip.text);
    // The clipboard takes ownership of the data, hence release().
    QApplication::clipboard()->setMimeData(data.release());
}

void CQyvTextImageCtrl::Paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    const TextImageClip clip = ClipboardContent(*data);
    // Checked before the deletion, so a clipboard without text leaves the selection as it was.
    if (clip.text.isEmpty() || !m_layout)
        return;
    // The bounds are read before the deletion can change them; the clip's offsets are counted from
    // the lower one.
    const std::int32_t start = GetSelStart();
    const std::int32_t end = GetSelEnd();
    DeleteSelection();
    const std::int32_t at = std::min(start, end);
    ForgetCaret();
    const auto length = std::int32_t(clip.text.size());
    CheckEngine(Text().InsertText(reinterpret_cast<const char16_t*>(clip.text.utf16()), length));
    // With at = 5 and runs at 0 and 4 in a text of 9, the first format covers 4 characters from 5
    // and the second 5 characters from 9.
    for (std::size_t index = 0; index < clip.runs.size(); ++index) {
        const auto offset = std::int32_t(clip.runs[index].offset);
        CheckEngine(Text().SetCharFormat(at + offset, ReachOf(clip.runs, index, length) - offset, clip.runs[index].format));
    }
    if (ComPtr<qyvImage::ITextParagraphs> paragraphs = Paragraphs(Text())) {
        for (std::size_t index = 0; index < clip.paragraphs.size(); ++index) {
            const auto offset = std::int32_t(clip.paragraphs[index].offset);
            // The paragraph pasted into keeps its own format unless the text starts it.
            if (offset == 0 && at != 0)
                continue;
            CheckEngine(paragraphs->SetParaFormat(at + offset, ReachOf(clip.paragraphs, index, length) - offset,
                                            clip.paragraphs[index].format));
        }
    }
    // The insertion may have moved the item's caret, so the cached position is dropped and read
    // again before the selection collapses onto it.
    ForgetCaret();
    CollapseTo(GetCaret());
}
