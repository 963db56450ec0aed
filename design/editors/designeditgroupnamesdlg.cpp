/*
 * Edits the fonts, colours, gaps and alignments of a group-names block beside a live sample. Open
 * clones the element, and the sample is drawn from that copy, so the real block stays as it was
 * until OK. Changed controls lead to UpdatePreview, which runs Apply on the copy and repaints;
 * accept runs the same Apply on the real block. One class serves the horizontal and the vertical
 * kind, with m_vertical choosing the interface, some captions and whether a names alignment
 * exists. The flag m_initialised holds previews back while the controls are being filled.
 */
#include "design/editors/designeditgroupnamesdlg.h"

#include "design/editors/designeditorslog.h"
#include "design/editors/elementcalls.h"
#include "design/editors/outlinefaces.h"

#include "resources/bitmapresource.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/colourpicker.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The floor for the size shown at opening and for stepping down with the arrow.
constexpr double kSmallestSize = 0.1;
// Limits the arrows of the gap fields; typing is governed by the validator's own range.
constexpr int kLargestGap = 9999;

// What the maximum-size field reads as: a decimal number, anything else (an empty field) 0.
double SizeValue(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QString SizeText(double value)
{
    // The 'g' format drops trailing zeros, so 12.0 reads "12" and 10.5 reads "10.5".
    return QString::number(value, 'g', 6);
}

// A spin's two arrows: each press steps by one up or down.
QWidget* NewSpin(int id, const std::function<void(int)>& step)
{
    auto* spin = new QWidget;
    SetDialogItemId(spin, id);
    auto* column = new QVBoxLayout(spin);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& [arrow, direction] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton;
        button->setArrowType(arrow);
        // Holding an arrow down repeats its click, and each repeat is a further step.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        // The lambda holds its own copy of step, since the click comes long after NewSpin has
        // returned. With spin as the context object the connection ends when the spin is
        // destroyed.
        QObject::connect(button, &QToolButton::clicked, spin, [step, direction = direction] { step(direction); });
        column->addWidget(button);
    }
    return spin;
}

QComboBox* NewList(int id, const QStringList& entries)
{
    auto* list = new QComboBox;
    SetDialogItemId(list, id);
    list->addItems(entries);
    return list;
}

QComboBox* NewFaceList(int id)
{
    auto* list = new QComboBox;
    SetDialogItemId(list, id);
    // Editable, so that a block's typeface can be shown even when it is not among the listed
    // faces. NoInsert keeps typed names from being added to the list.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(OutlineFaces());
    return list;
}

QFont FontOf(const QString& face, double points, const QAbstractButton* const styles[3])
{
    QFont font(face);
    // Rounds to four decimals, which trims noise from the size: 10.00004 becomes 10.0. The styles
    // array is in the order bold, italic, underline, as BuildControls fills it.
    font.setPointSizeF(std::llround(points * 10000.0) / 10000.0);
    font.setBold(styles[0]->isChecked());
    font.setItalic(styles[1]->isChecked());
    font.setUnderline(styles[2]->isChecked());
    return font;
}

} // namespace

// The sample: a rounded frame and, inside it, the copy as the engine draws it.
class CGroupNamesBlockDlg::SampleView : public QWidget {
public:
    // Holds the dialog and not the copy, because the copy does not exist yet when the view is
    // built; each paint looks up the current one.
    explicit SampleView(const CGroupNamesBlockDlg& dialog)
        : m_dialog(dialog)
    {
        setMinimumSize(200, 110);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts a one-pixel antialiased line on pixel centres, so it is drawn
        // sharp and is not cut off at the widget's edge.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(frame, 6.0, 6.0);
        // Before Open and after EditElement has let go of the copy, just the frame is drawn.
        if (!m_dialog.m_copy)
            return;
        // The block gets the frame's inside, six pixels in on each side, clear of the line and the
        // rounded corners.
        const HRESULT hr = m_dialog.m_copy->Draw(&painter, frame.adjusted(6, 6, -6, -6));
        // A sample that cannot be drawn leaves the box empty; the dialog goes on.
        if (FAILED(hr))
            qCWarning(lcDesignEditors, "The group-names sample could not be drawn (0x%08x)", unsigned(hr));
    }

private:
    const CGroupNamesBlockDlg& m_dialog;
};

// The order matters: m_vertical is set before BuildControls, which depends on it, and
// ConnectPreview needs the controls to exist.
CGroupNamesBlockDlg::CGroupNamesBlockDlg(QWidget* parent, bool vertical)
    : QDialog(parent)
    , m_vertical(vertical)
{
    setWindowTitle(tr("Group Names"));
    BuildControls();
    ConnectPreview();
    OpenAtTemplateSize(*this, QSize(324, 302));
}

CGroupNamesBlockDlg::~CGroupNamesBlockDlg() = default;

void CGroupNamesBlockDlg::BuildControls()
{
    m_labelsFace = NewFaceList(kLabelsFaceId);
    m_namesFace = NewFaceList(kNamesFaceId);
    // Row 0 holds the labels' buttons and row 1 the names'; within a row the order is bold,
    // italic, underline. Fill and FontOf rely on these positions.
    const int styleIds[2][3] = {{kLabelsBoldId, kLabelsItalicId, kLabelsUnderlineId},
                                {kNamesBoldId, kNamesItalicId, kNamesUnderlineId}};
    const int icons[3] = {IDI_STYLE_BOLD, IDI_STYLE_ITALIC, IDI_STYLE_UNDERLINE};
    for (int row = 0; row < 2; ++row) {
        for (int style = 0; style < 3; ++style) {
            auto* button = new QToolButton;
            button->setCheckable(true);
            button->setIcon(QIcon(BitmapResourcePath(icons[style])));
            button->setIconSize(QSize(16, 16));
            SetDialogItemId(button, styleIds[row][style]);
            m_styles[row][style] = button;
        }
    }
    m_labelsColour = WithDialogItemId(new CColourPicker, kLabelsColourId);
    m_namesColour = WithDialogItemId(new CColourPicker, kNamesColourId);
    m_sameTypeface = WithDialogItemId(new QCheckBox(tr("Same typeface")), kSameTypefaceId);
    m_sameColour = WithDialogItemId(new QCheckBox(tr("Same color")), kSameColourId);

    auto* fonts = new QGridLayout;
    fonts->setHorizontalSpacing(6);
    for (int row = 0; row < 2; ++row) {
        fonts->addWidget(new QLabel(row == 0 ? tr("Labels:") : tr("Names:")), row, 0);
        fonts->addWidget(row == 0 ? m_labelsFace : m_namesFace, row, 1);
        for (int style = 0; style < 3; ++style)
            fonts->addWidget(m_styles[row][style], row, 3 + style);
        fonts->addWidget(row == 0 ? m_labelsColour : m_namesColour, row, 6);
    }
    // Room beside the face lists and the colour buttons for the brackets that tie each pair
    // to its "Same" box.
    fonts->setColumnMinimumWidth(2, 70);
    fonts->addWidget(m_sameTypeface, 2, 1, Qt::AlignRight);
    fonts->addWidget(m_sameColour, 2, 6, 1, 2);
    fonts->setColumnStretch(1, 1);

    m_maximumSize = new QComboBox;
    m_maximumSize->setEditable(true);
    SetDialogItemId(m_maximumSize, kMaximumSizeId);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_maximumSize->addItem(SizeText(size));
    m_scaleNames = WithDialogItemId(new QRadioButton(tr("Scale names only")), kScaleNamesOnlyId);
    m_scaleBoth = WithDialogItemId(new QRadioButton(tr("Scale names and labels")), kScaleNamesAndLabelsId);
    // The group makes the two radio buttons exclusive, so the state of m_scaleBoth alone tells
    // which is chosen.
    auto* scales = new QButtonGroup(this);
    scales->addButton(m_scaleNames);
    scales->addButton(m_scaleBoth);
    m_scaleNames->setChecked(true);

    // The position of an entry is the number stored in the block, 0 for left up to 3 for
    // justified. Entries can be translated freely, but not reordered.
    const QStringList sides{tr("Left"), tr("Centre"), tr("Right")};
    m_labelsAlignment = NewList(kLabelsAlignmentId, sides);
    m_overallHorizontal = NewList(kOverallHorizontalId, sides + QStringList{tr("Justified")});
    m_overallVertical = NewList(kOverallVerticalId, {tr("Top"), tr("Centre"), tr("Bottom")});
    m_overallHorizontalUsed = WithDialogItemId(new QCheckBox(tr("Overall horizontally alignment:")), kOverallHorizontalUsedId);
    // Matches the box beside it, which starts unchecked; its toggled signal keeps the two in step
    // later.
    m_overallHorizontal->setEnabled(false);

    // Builds one gap field with its arrows and hands the edit back through the pointer. Typing may
    // give a negative gap within the 16-bit range, while the arrows stay within 0 to 9999: from
    // -5, a press up gives 0.
    const auto gapEdit = [this](int id, int spinId, QLineEdit** edit) {
        *edit = new QLineEdit;
        SetDialogItemId(*edit, id);
        (*edit)->setValidator(new QIntValidator(-32768, 32767, *edit));
        // The step lambda runs after this call has ended, so it captures the edit itself and not
        // the address it was stored through.
        QLineEdit* field = *edit;
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(field);
        row->addWidget(NewSpin(spinId, [field](int step) {
            const int value = std::clamp(field->text().toInt() + step, 0, kLargestGap);
            field->setText(QString::number(value));
        }));
        row->addWidget(new QLabel(QStringLiteral("%")));
        return row;
    };

    auto* settings = new QGridLayout;
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(2);
    sizeRow->addWidget(m_maximumSize);
    sizeRow->addWidget(NewSpin(kMaximumSizeSpinId, [this](int step) { StepMaximumSize(step); }));
    settings->addWidget(new QLabel(tr("Maximum size:")), 0, 0);
    settings->addLayout(sizeRow, 0, 1);
    settings->addWidget(m_scaleNames, 0, 2);
    settings->addWidget(m_scaleBoth, 1, 2);
    settings->addWidget(new QLabel(m_vertical ? tr("Column alignment:") : tr("Labels alignment:")), 1, 0);
    settings->addWidget(m_labelsAlignment, 1, 1);
    // The vertical kind has no such list, and m_namesAlignment stays null. Code that uses it has
    // to allow for that.
    if (!m_vertical) {
        m_namesAlignment = NewList(kNamesAlignmentId, sides);
        settings->addWidget(new QLabel(tr("Names alignment:")), 2, 0);
        settings->addWidget(m_namesAlignment, 2, 1);
    }
    // The first and second gap mean different things in the two kinds, so the captions change
    // places while the fields keep their numbers. The labels-names gap is the first gap in a
    // horizontal block and the second in a vertical one.
    settings->addWidget(new QLabel(m_vertical ? tr("Column-Column horizontal extra gap:") : tr("Labels-Names gap:")), 3, 0);
    settings->addLayout(gapEdit(kFirstGapEditId, kFirstGapSpinId, &m_firstGap), 3, 1);
    settings->addWidget(new QLabel(m_vertical ? tr("Labels-Names gap:") : tr("Row-Row vertical extra gap:")), 4, 0);
    settings->addLayout(gapEdit(kSecondGapEditId, kSecondGapSpinId, &m_secondGap), 4, 1);
    settings->addWidget(m_overallHorizontalUsed, 5, 0);
    settings->addWidget(m_overallHorizontal, 5, 1);
    settings->addWidget(new QLabel(tr("Overall vertical alignment:")), 6, 0);
    settings->addWidget(m_overallVertical, 6, 1);

    auto* sampleBox = new QGroupBox(tr("Sample"));
    SetDialogItemId(sampleBox, kSampleId);
    m_sample = new SampleView(*this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->setContentsMargins(16, 16, 16, 16);
    sampleLayout->addWidget(m_sample);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fonts);
    column->addLayout(settings);
    column->addWidget(sampleBox, 1);
    AddOkCancelRow(*this, *column);
}

// Wires the controls to UpdatePreview and keeps the two rows equal while a "Same" box is checked.
// The signals also fire while Fill sets the controls, which is why UpdatePreview tests
// m_initialised.
void CGroupNamesBlockDlg::ConnectPreview()
{
    const auto preview = [this] { UpdatePreview(); };
    for (auto* faces : {m_labelsFace, m_namesFace}) {
        QComboBox* other = faces == m_labelsFace ? m_namesFace : m_labelsFace;
        // Setting the other list fires this same handler for it. The comparison ends the exchange
        // there, since by then both texts are equal.
        connect(faces, &QComboBox::currentTextChanged, this, [this, other](const QString& text) {
            if (m_sameTypeface->isChecked() && other->currentText() != text)
                other->setCurrentText(text);
            UpdatePreview();
        });
    }
    // On checking the box the labels' face wins. No preview is asked for here, as the change of
    // the names list brings one.
    connect(m_sameTypeface, &QCheckBox::toggled, this, [this](bool same) {
        if (same && m_namesFace->currentText() != m_labelsFace->currentText())
            m_namesFace->setCurrentText(m_labelsFace->currentText());
    });
    for (CColourPicker* picker : {m_labelsColour, m_namesColour}) {
        CColourPicker* other = picker == m_labelsColour ? m_namesColour : m_labelsColour;
        // Notifications other than a finished choice are ignored. The colour is copied before the
        // preview, so the sample shows both rows in the new colour.
        connect(picker, &CColourPicker::notify, this, [this, picker, other](const NMHDR& header) {
            if (header.code != CColourPicker::NotifyChoice)
                return;
            if (m_sameColour->isChecked())
                other->SetColour(picker->GetColour());
            UpdatePreview();
        });
    }
    // As with the typeface, the labels' colour wins; here the preview is requested directly.
    connect(m_sameColour, &QCheckBox::toggled, this, [this](bool same) {
        if (same && m_namesColour->GetColour() != m_labelsColour->GetColour()) {
            m_namesColour->SetColour(m_labelsColour->GetColour());
            UpdatePreview();
        }
    });
    connect(m_overallHorizontalUsed, &QCheckBox::toggled, this, [this](bool used) {
        m_overallHorizontal->setEnabled(used);
        UpdatePreview();
    });
    for (auto& row : m_styles)
        for (QAbstractButton* button : row)
            connect(button, &QAbstractButton::toggled, this, preview);
    // Listening to one of the two radio buttons is enough, since any switch between them toggles
    // this one.
    connect(m_scaleBoth, &QRadioButton::toggled, this, preview);
    connect(m_maximumSize, &QComboBox::currentTextChanged, this, preview);
    connect(m_firstGap, &QLineEdit::textChanged, this, preview);
    connect(m_secondGap, &QLineEdit::textChanged, this, preview);
    // The names alignment is null in the vertical dialog, hence the test.
    for (QComboBox* list : {m_overallHorizontal, m_overallVertical, m_labelsAlignment, m_namesAlignment})
        if (list)
            connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, preview);
}

QWidget& CGroupNamesBlockDlg::Sample() const
{
    return *m_sample;
}

// kNamesAlignmentId may be asked for in the horizontal dialog alone, because the list behind it is
// null in the vertical one. An unknown id gives the labels alignment.
QComboBox& CGroupNamesBlockDlg::AlignmentList(int id) const
{
    switch (id) {
    case kOverallHorizontalId:
        return *m_overallHorizontal;
    case kOverallVerticalId:
        return *m_overallVertical;
    case kNamesAlignmentId:
        return *m_namesAlignment;
    default:
        return *m_labelsAlignment;
    }
}

// Returns S_OK after OK, S_FALSE after a cancel, and Open's own result when the dialog could not
// be opened.
HRESULT CGroupNamesBlockDlg::EditElement(IUnknown* element)
{
    const HRESULT hr = Open(element);
    if (hr != S_OK)
        return hr;
    const int answer = exec();
    // The references are dropped as soon as the dialog closes, so the dialog object does not keep
    // the element or its copy alive. UpdatePreview and the sample view both cope with the empty
    // pointers.
    m_copyBlock.Reset();
    m_copy.Reset();
    m_block.Reset();
    m_element.Reset();
    return answer == Accepted ? S_OK : S_FALSE;
}

HRESULT CGroupNamesBlockDlg::Open(IUnknown* element)
{
    // Cleared first, so that on a second opening the signals raised by Fill do not write
    // half-loaded settings to the copy.
    m_initialised = false;
    ComPtr<IDesignElement> designElement = QueryElement<IDesignElement>(element, IID_IDesignElement);
    if (!designElement)
        CheckCall(E_POINTER);
    // Each kind has its own interface id, though both are used through IGroupNamesBlock. An
    // element of the other kind ends in E_NOINTERFACE.
    const IID& kind = m_vertical ? IID_IGroupNamesVerticalElement : IID_IGroupNamesElement;
    ComPtr<IGroupNamesBlock> block = QueryElement<IGroupNamesBlock>(element, kind);
    if (!block)
        return E_NOINTERFACE;
    ComPtr<IDesignElement> copy;
    HRESULT hr = designElement->Clone(copy.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    m_copyBlock = QueryElement<IGroupNamesBlock>(copy.Get(), kind);
    if (!m_copyBlock)
        CheckCall(E_POINTER);
    // The members are set once the element, its block and the copy have all been obtained, and
    // before Fill and the sample need them.
    m_element = designElement;
    m_block = block;
    m_copy = copy;
    Fill(*m_block.Get());
    // The rows go to the copy, so the sample has text to show. A failure is merely logged, and the
    // dialog opens all the same.
    hr = PutSampleRows(*m_copyBlock.Get());
    if (FAILED(hr))
        qCWarning(lcDesignEditors, "The group-names sample took no rows (0x%08x)", unsigned(hr));
    // From now on a changed control reaches the copy. The call that follows draws the first sample
    // from the loaded settings.
    m_initialised = true;
    UpdatePreview();
    return S_OK;
}

// Each setting that cannot be read leaves its control as it is.
void CGroupNamesBlockDlg::Fill(IGroupNamesBlock& block)
{
    QFont labels, names;
    const bool labelsRead = SUCCEEDED(block.GetLabelsFont(&labels));
    const bool namesRead = SUCCEEDED(block.GetNamesFont(&names));
    const auto show = [this](const QFont& font, int row) {
        (row == 0 ? m_labelsFace : m_namesFace)->setCurrentText(font.family());
        m_styles[row][0]->setChecked(font.bold());
        m_styles[row][1]->setChecked(font.italic());
        m_styles[row][2]->setChecked(font.underline());
    };
    if (labelsRead)
        show(labels, 0);
    if (namesRead)
        show(names, 1);
    // Checked only if both fonts were read and agree, because a control that kept its old text
    // says nothing about the block.
    m_sameTypeface->setChecked(labelsRead && namesRead && labels.family() == names.family());
    std::uint32_t labelsColour = 0, namesColour = 0;
    if (SUCCEEDED(block.GetLabelsColour(&labelsColour)))
        m_labelsColour->SetColour(labelsColour);
    if (SUCCEEDED(block.GetNamesColour(&namesColour)))
        m_namesColour->SetColour(namesColour);
    m_sameColour->setChecked(m_labelsColour->GetColour() == m_namesColour->GetColour());
    // One field serves both fonts, so it shows the larger size: labels of 10 and names of 12
    // points show 12, and Apply then gives 12 to both. The floor covers unread fonts and those
    // without a point size, for which Qt reports -1.
    const double largest = std::max({labelsRead ? labels.pointSizeF() : 0.0, namesRead ? names.pointSizeF() : 0.0,
                                     kSmallestSize});
    m_maximumSize->setCurrentText(SizeText(largest));
    VARIANT_BOOL scale = VARIANT_FALSE;
    if (SUCCEEDED(block.GetScaleLabels(&scale)))
        (scale ? m_scaleBoth : m_scaleNames)->setChecked(true);
    std::int16_t gap = 0;
    if (SUCCEEDED(block.GetFirstGap(&gap)))
        m_firstGap->setText(QString::number(gap));
    if (SUCCEEDED(block.GetSecondGap(&gap)))
        m_secondGap->setText(QString::number(gap));
    VARIANT_BOOL used = VARIANT_FALSE;
    if (SUCCEEDED(block.GetOverallHorizontalUsed(&used)))
        m_overallHorizontalUsed->setChecked(used != VARIANT_FALSE);
    // Set directly as well, since toggled is not emitted when the box already had the state it was
    // given.
    m_overallHorizontal->setEnabled(m_overallHorizontalUsed->isChecked());
    // The read comes first, then the selection: the value is what the getter wrote.
    const auto select = [&block](QComboBox* list, HRESULT (IGroupNamesBlock::*get)(std::int32_t*)) {
        // The getter is not called for a missing list, and a number outside the list leaves the
        // selection alone. The starting -1 covers a getter that succeeds without writing.
        std::int32_t index = -1;
        if (list && SUCCEEDED((block.*get)(&index)) && index >= 0 && index < list->count())
            list->setCurrentIndex(index);
    };
    select(m_overallHorizontal, &IGroupNamesBlock::GetOverallHorizontal);
    select(m_overallVertical, &IGroupNamesBlock::GetOverallVertical);
    select(m_labelsAlignment, &IGroupNamesBlock::GetLabelsAlignment);
    select(m_namesAlignment, &IGroupNamesBlock::GetNamesAlignment);
}

// Replaces the rows of the block with four sample rows holding 4, 8, 6 and 2 names. After the
// first failure no further call is made, and that failure is returned.
HRESULT CGroupNamesBlockDlg::PutSampleRows(IGroupNamesBlock& block)
{
    struct SampleRow {
        unsigned int label;
        int names;
    };
    static constexpr SampleRow kRows[] = {{IDS_SAMPLE_FIRST_ROW, 4},
                                          {IDS_SAMPLE_SECOND_ROW, 8},
                                          {IDS_SAMPLE_THIRD_ROW, 6},
                                          {IDS_SAMPLE_FOURTH_ROW, 2}};
    HRESULT hr = block.RemoveAllRows();
    for (const SampleRow& sample : kRows) {
        std::int32_t row = -1;
        if (SUCCEEDED(hr))
            hr = block.AddRow(reinterpret_cast<const char16_t*>(LoadStringResource(sample.label).utf16()), &row);
        // Each row starts again at the first sample name, so the string ids must run on without a
        // gap: the longest row uses offsets 0 to 7. The loaded string lives until the call ends,
        // which keeps the pointer valid for AddName.
        for (int name = 0; name < sample.names && SUCCEEDED(hr); ++name)
            hr = block.AddName(row, reinterpret_cast<const char16_t*>(
                                        LoadStringResource(IDS_SAMPLE_FIRST_NAME + unsigned(name)).utf16()));
    }
    return hr;
}

// Writes the controls to a block, the copy for a preview or the real one on OK. False means that a
// face is empty, in which case nothing has been written, or that the block refused a setting.
bool CGroupNamesBlockDlg::Apply(IGroupNamesBlock& block) const
{
    const QString labelsFace = m_labelsFace->currentText().trimmed();
    const QString namesFace = m_namesFace->currentText().trimmed();
    if (labelsFace.isEmpty() || namesFace.isEmpty())
        return false;
    // Both fonts take this one size; the block's scale setting is written separately below.
    const double size = SizeValue(m_maximumSize->currentText());
    const std::uint32_t labelsColour = ChosenColour(m_labelsColour->GetColour());
    const std::uint32_t namesColour = ChosenColour(m_namesColour->GetColour());
    const std::int16_t firstGap = std::int16_t(m_firstGap->text().toInt());
    const std::int16_t secondGap = std::int16_t(m_secondGap->text().toInt());
    // The calls are listed first and run afterwards, so a single loop can stop at the first
    // refusal and log it. Those before it have been carried out by then. The names alignment
    // counts as done when the dialog has no such list.
    const std::function<HRESULT()> puts[] = {
        [&] { return block.PutLabelsFont(FontOf(labelsFace, size, m_styles[0])); },
        [&] { return block.PutLabelsColour(labelsColour); },
        [&] { return block.PutNamesFont(FontOf(namesFace, size, m_styles[1])); },
        [&] { return block.PutNamesColour(namesColour); },
        [&] { return block.PutScaleLabels(m_scaleBoth->isChecked() ? VARIANT_TRUE : VARIANT_FALSE); },
        [&] { return block.PutFirstGap(firstGap); },
        [&] { return block.PutSecondGap(secondGap); },
        [&] { return block.PutOverallHorizontalUsed(m_overallHorizontalUsed->isChecked() ? VARIANT_TRUE : VARIANT_FALSE); },
        [&] { return block.PutOverallHorizontal(m_overallHorizontal->currentIndex()); },
        [&] { return block.PutOverallVertical(m_overallVertical->currentIndex()); },
        [&] { return block.PutLabelsAlignment(m_labelsAlignment->currentIndex()); },
        [&] { return m_namesAlignment ? block.PutNamesAlignment(m_namesAlignment->currentIndex()) : S_OK; },
    };
    for (const auto& put : puts) {
        const HRESULT hr = put();
        if (FAILED(hr)) {
            qCInfo(lcDesignEditors, "The group-names block refused a setting (0x%08x)", unsigned(hr));
            return false;
        }
    }
    return true;
}

void CGroupNamesBlockDlg::UpdatePreview()
{
    // The two tests cover the time while Open fills the controls and the time after EditElement
    // has released the copy.
    if (!m_initialised || !m_copyBlock)
        return;
    // A preview the copy refuses shows what the copy last took.
    Apply(*m_copyBlock.Get());
    m_sample->update();
}

void CGroupNamesBlockDlg::StepMaximumSize(int steps)
{
    const double value = SizeValue(m_maximumSize->currentText());
    // A fractional size goes to the next whole number in the direction pressed: 10.5 steps up to
    // 11 and down to 10, while 10 goes to 11 or 9.
    double stepped = steps > 0 ? std::floor(value) + steps : std::ceil(value) + steps;
    // Stepping down from 1 would give 0, so it stops at 0.1; a step up from there gives 1 again.
    if (stepped <= kSmallestSize)
        stepped = kSmallestSize;
    m_maximumSize->setCurrentText(SizeText(stepped));
}

void CGroupNamesBlockDlg::accept()
{
    // A beep and an open dialog answer a missing block, an empty face or a refused setting.
    if (!m_block || !Apply(*m_block.Get())) {
        QApplication::beep();
        return;
    }
    // Comes after the settings have been taken. The block's present rows are removed and the
    // sample rows take their place, as they did in the copy.
    const HRESULT hr = PutSampleRows(*m_block.Get());
    if (FAILED(hr)) {
        qCInfo(lcDesignEditors, "The group-names block took no sample rows (0x%08x)", unsigned(hr));
        QApplication::beep();
        return;
    }
    QDialog::accept();
}

// Brackets tie each face list and each colour button to its "Same" box.
void CGroupNamesBlockDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The geometries are relative to the parent, so the three widgets must be direct children of
    // the dialog for the lines to meet them.
    const auto bracket = [&](const QWidget* first, const QWidget* second, const QWidget* box) {
        const QRect a = first->geometry(), b = second->geometry(), c = box->geometry();
        // The upright stands eight pixels right of the wider widget. If both end at 200, the arms
        // run from 204 to 208.
        const int x = std::max(a.right(), b.right()) + 8;
        painter.drawLine(a.right() + 4, a.center().y(), x, a.center().y());
        painter.drawLine(b.right() + 4, b.center().y(), x, b.center().y());
        // The upright passes both rows and goes on down to the middle of the box.
        const QPoint joint[3] = {QPoint(x, a.center().y()), QPoint(x, b.center().y()), QPoint(x, c.center().y())};
        painter.drawPolyline(joint, 3);
    };
    bracket(m_labelsFace, m_namesFace, m_sameTypeface);
    bracket(m_labelsColour, m_namesColour, m_sameColour);
}

// The horizontal kind: labels and names each have an alignment list.
CDesignEditGroupNamesDlg::CDesignEditGroupNamesDlg(QWidget* parent)
    : CGroupNamesBlockDlg(parent, false)
{
}

// The vertical kind: one column alignment replaces the two lists, and the element must offer the
// vertical interface.
CDesignEditGroupNamesVerticalDlg::CDesignEditGroupNamesVerticalDlg(QWidget* parent)
    : CGroupNamesBlockDlg(parent, true)
{
}
