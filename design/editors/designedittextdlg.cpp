/*
 * Edits a design text live: formatting from the tool bar goes to the text object at once, for the
 * current selection, and UpdateFromSelection then shows in the tool bar what the text reports.
 * SetText or SetCurvedText must come before exec, which builds the tool bar and attaches the text
 * to its control. A curved text is edited through a plain copy that accept stores back. The text's
 * scale factor is 1 while the dialog is open and is put back on OK and on Cancel. Calls that may
 * fail run inside Guarded, so that the editor stays open.
 */
#include "design/editors/designedittextdlg.h"

#include "design/editors/designeditorslog.h"
#include "design/editors/designtextedits.h"
#include "design/editors/elementcalls.h"
#include "design/editors/outlinefaces.h"

#include "foundation/errors/errorbox.h"
#include "resources/bitmapresource.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/colourpicker.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/qyvtextimagectrl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using qyvImage::TextCharFormat;

// The preview's green-grey, on which dark and light text both stand out.
const QColor kPreviewBackground(189, 203, 189);
// The dialog's design size in dialog units.
const QSize kTemplateUnits(240, 120);
constexpr double kSizeStep = 0.1;
// This step and the next are fractions: one press of an arrow moves the spacing by 5% and the
// opacity by 1%.
constexpr double kSpacingStep = 0.05;
constexpr double kOpacityStep = 0.01;

// The size the user last gave any text editor; it lives only as long as the program.
QSize g_rememberedSize;

// The mask names the attributes that count, whether the format is passed to be filled or to be
// applied; the other fields keep their defaults.
TextCharFormat Asking(std::uint32_t mask)
{
    TextCharFormat format;
    format.mask = mask;
    return format;
}

// The leading number of a percent field as a fraction ("50%" is 0.5).
double PercentFraction(const QString& text)
{
    // Reading stops at the first character that is no part of a number, so the percent sign is
    // optional, and a field without a leading number gives 0.
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtod(bytes.constData(), nullptr) / 100.0;
}

// The %g form drops trailing zeros: 0.5 gives "50%" and 0.125 gives "12.5%".
QString Percent(double fraction)
{
    return QString::asprintf("%g%%", fraction * 100.0);
}

// Packs the colour with red in the lowest byte, so pure red is 0x0000FF and pure blue 0xFF0000.
// The alpha of the QColor is dropped.
std::uint32_t OleColour(const QColor& colour)
{
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 | std::uint32_t(colour.blue()) << 16;
}

} // namespace

// An edit with an up and a down arrow at its right, as the tool bar's number fields have.
class CDesignEditTextDlg::StepField : public QWidget {
    Q_OBJECT

public:
    StepField(int editId, int width)
        : m_edit(WithDialogItemId(new QLineEdit, editId))
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_edit->setFixedWidth(width);
        row->addWidget(m_edit);
        auto* arrows = new QVBoxLayout;
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        for (const auto& [arrow, steps] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
            auto* button = new QToolButton;
            button->setArrowType(arrow);
            // An arrow held down keeps sending clicks, each of which emits one more step.
            button->setAutoRepeat(true);
            // Pressing an arrow must not pull the keyboard focus onto the button.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(14, 10);
            connect(button, &QToolButton::clicked, this, [this, steps = steps] { emit stepped(steps); });
            arrows->addWidget(button);
        }
        row->addLayout(arrows);
    }

    QLineEdit& Edit() const { return *m_edit; }

signals:
    // Carries +1 for the up arrow and -1 for the down arrow. A signal declared in a .cpp file
    // needs the .moc include at the end of that file to link.
    void stepped(int steps);

private:
    QLineEdit* m_edit;
};

CDesignEditTextDlg::CDesignEditTextDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Text"));
    setSizeGripEnabled(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    m_textControl = WithDialogItemId(new CQyvTextImageCtrl, kEditTextControlId);
    m_textControl->SetBackground(kPreviewBackground);
    m_face = WithDialogItemId(new QComboBox, kEditTextFaceId);
    // Wide enough for most family names; longer ones show in full in the open list.
    m_face->setMinimumContentsLength(18);
    m_face->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Two pointers are kept for a step field: the edit for its text, and the whole field for
    // enabling and embedding, so that the arrows are disabled together with the edit.
    auto* sizeField = new StepField(kEditTextSizeId, 56);
    m_size = &sizeField->Edit();
    m_sizeField = sizeField;
    m_spacingLabel = WithDialogItemId(new QLabel(tr(" Kerning ")), kEditTextSpacingLabelId);
    auto* spacingField = new StepField(kEditTextSpacingId, 48);
    m_spacing = &spacingField->Edit();
    m_spacingField = spacingField;
    m_colour = WithDialogItemId(new CColourPicker, kEditTextColourId);
    m_colour->setFixedWidth(32);
    auto* opacityField = new StepField(kEditTextOpacityId, 48);
    m_opacity = &opacityField->Edit();
    m_opacityField = opacityField;
    m_toolBar = new CAlphaToolBar(this);
    column->addWidget(m_toolBar);
    auto* text = new QHBoxLayout;
    text->setContentsMargins(6, 0, 6, 0);
    text->addWidget(m_textControl);
    column->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    m_ok = AddOkCancelRow(*this, *buttons);
    m_cancel = qobject_cast<QPushButton*>(FindDialogItem(this, 2));
    column->addLayout(buttons);

    connect(sizeField, &StepField::stepped, this, &CDesignEditTextDlg::StepSize);
    connect(spacingField, &StepField::stepped, this, &CDesignEditTextDlg::StepSpacing);
    connect(opacityField, &StepField::stepped, this, &CDesignEditTextDlg::StepOpacity);
    // textEdited fires for typing but not for setText. UpdateFromSelection can therefore fill the
    // size and opacity fields without the shown value being applied to the text again.
    connect(m_size, &QLineEdit::textEdited, this, &CDesignEditTextDlg::OnSizeTyped);
    connect(m_opacity, &QLineEdit::textEdited, this, &CDesignEditTextDlg::OnOpacityTyped);
    connect(m_face, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Focus goes back to the text, so that the user can go on typing after the choice.
        m_textControl->setFocus();
        Guarded("The typeface", [&] {
            TextCharFormat format = Asking(qyvImage::kTextCharFace);
            format.SetFace(m_face->itemText(index));
            ApplyFormat(format);
        });
    });
    connect(m_colour, &CColourPicker::notify, this, [this](const NMHDR& header) {
        if (header.code != CColourPicker::NotifyChoice)
            return;
        m_textControl->setFocus();
        Guarded("The colour", [&] {
            TextCharFormat format = Asking(qyvImage::kTextCharColour);
            format.colour = ChosenColour(m_colour->GetColour());
            ApplyFormat(format);
        });
    });
    connect(m_textControl, &CQyvTextImageCtrl::selChanged, this, [this] { UpdateFromSelection(); });
    m_textControl->installEventFilter(this);
}

CDesignEditTextDlg::~CDesignEditTextDlg()
{
    // The text follows its frame again, and the control lets go of it before the
    // references to it go.
    if (m_layout)
        PinItemSize(0.0);
    m_textControl->Attach(nullptr);
}

bool CDesignEditTextDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The preview shows the text as wide as the control, even while it scrolls a line too
    // long for it into view: the size is pinned before the control lays the text out anew.
    if (watched == m_textControl && event->type() == QEvent::Resize && m_layout)
        PinItemSize(static_cast<QResizeEvent*>(event)->size().width());
    return QDialog::eventFilter(watched, event);
}

// Fixes the width the text is laid out at, in pixels; 0 releases it, as the destructor does. A
// failure is logged and not thrown, because this runs in the destructor and in an event filter,
// which an exception must not leave. A text without ITextLayout is left alone.
void CDesignEditTextDlg::PinItemSize(double width)
{
    const auto item = QueryElement<qyvImage::ITextLayout>(m_text.Get(), qyvImage::IID_ITextLayout);
    if (item && FAILED(item->SetTextSize({qyvImage::kUnitPixels, width})))
        qCWarning(lcDesignEditors) << "The text editor could not size its preview";
}

// The size is invalid until the user has resized an editor, and OnInitDialog then falls back on
// the initial size.
QSize CDesignEditTextDlg::RememberedSize()
{
    return g_rememberedSize;
}

// Works on the text itself, not on a copy. The text and its layout are required and their absence
// raises E_POINTER, but the frame may be missing: word wrap is then shown disabled and the
// vertical alignment as middle.
void CDesignEditTextDlg::SetText(IUnknown* text, std::uint32_t options)
{
    m_text = QueryElement<IDesignText>(text, IID_IDesignText);
    if (!m_text)
        CheckCall(E_POINTER);
    m_layout = QueryElement<IDesignTextLayout>(text, IID_IDesignTextLayout);
    m_frame = QueryElement<IDesignTextFrame>(text, IID_IDesignTextFrame);
    m_curved.Reset();
    m_options = options;
    m_textControl->SetEnterPasses(options & kTextEditSingleLine);
    if (!m_layout)
        CheckCall(E_POINTER);
    // The factor is saved before it is overwritten, since accept and reject both need the old one
    // to put back.
    CheckCall(m_layout->GetScaleFactor(&m_savedScale));
    CheckCall(m_layout->SetScaleFactor(1.0));
    m_isCurved = false;
}

// Makes a plain text from the curved one and edits that copy, whose three interfaces the members
// hold. The curved text itself gets its new content in accept; until then just its scale factor is
// changed here.
void CDesignEditTextDlg::SetCurvedText(IUnknown* curved, std::uint32_t options)
{
    const auto curvedText = QueryElement<ICurvedText>(curved, IID_ICurvedText);
    if (!curvedText)
        CheckCall(E_POINTER);
    m_frame = MakeTextFromCurved(curved);
    m_text = QueryElement<IDesignText>(m_frame.Get(), IID_IDesignText);
    m_layout = QueryElement<IDesignTextLayout>(m_frame.Get(), IID_IDesignTextLayout);
    m_curved = ComPtr<IUnknown>(curved);
    // An arc has one line and no frame to fit or align in, so these options hide the fit and wrap
    // buttons and make SizesInUnits true, whatever the caller passed.
    m_options = options | kTextEditNoFit | kTextEditSingleLine | kTextEditNoVerticalAlign;
    m_textControl->SetEnterPasses(true);
    // The copy is laid out as one line filling its frame, as the arc is.
    CheckCall(m_layout->SetFitToFrame(VARIANT_TRUE));
    CheckCall(m_frame->SetVerticalAlignment(kTextMiddle));
    CheckCall(curvedText->GetScaleFactor(&m_savedScale));
    CheckCall(curvedText->SetScaleFactor(1.0));
    m_isCurved = true;
}

// The controls are filled before the modal loop shows the window, so a dialog opened by other
// means than exec would stay empty.
int CDesignEditTextDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// The order matters: the tool bar comes first, because the size hint and the button states depend
// on it, and the typefaces are listed before UpdateFromSelection looks one up.
void CDesignEditTextDlg::OnInitDialog()
{
    BuildToolbar();
    // The window is at least the template size and grows where the tool bar and the other controls
    // need more room.
    m_initialSize = DialogUnitsToPixels(kTemplateUnits, DialogBaseUnitsOf(font())).expandedTo(sizeHint());
    // Shown again while the program runs, the editor takes the size it was given last; the
    // window is centred on its parent as it opens, so the size stays centred there.
    resize(g_rememberedSize.isValid() ? g_rememberedSize : m_initialSize);
    FillFaces();
    Guarded("Opening the text", [&] {
        // Pinned before the text is attached, so that the control's first layout already has the
        // right width.
        PinItemSize(m_textControl->width());
        m_textControl->Attach(m_text.Get());
        ReadLayoutButtons();
        if (m_isCurved) {
            double spacing = 1.0;
            CheckCall(QueryElement<ICurvedText>(m_curved.Get(), IID_ICurvedText)->GetLetterSpacing(&spacing));
            m_spacing->setText(Percent(spacing));
        }
        // Asks the first character for its opacity to learn whether this text has one. If the bit
        // comes back cleared, the field is disabled and stays at 100%, and the later updates pass
        // over it.
        TextCharFormat opacity = Asking(qyvImage::kTextCharOpacity);
        CheckCall(m_text->GetCharFormat(0, 1, &opacity));
        if (!(opacity.mask & qyvImage::kTextCharOpacity)) {
            m_opacityField->setEnabled(false);
            m_opacity->setText(QStringLiteral("100%"));
        }
        // What is typed next takes the format found at the caret, so that new characters look like
        // those beside them.
        TextCharFormat caret = Asking(qyvImage::kTextCharEverything);
        CheckCall(m_text->GetCharFormat(m_textControl->GetCaret(), 1, &caret));
        CheckCall(m_text->SetInsertionFormat(caret));
        UpdateFromSelection();
    });
    m_textControl->setFocus();
}

void CDesignEditTextDlg::BuildToolbar()
{
    if (!m_toolBar->LoadToolBar(IDR_TEXT_EDIT, 1))
        qCWarning(lcDesignEditors) << "The text editor's tool bar" << IDR_TEXT_EDIT << "could not be loaded";
    m_toolBar->setIconSize(QSize(16, 15));
    for (QAction* action : m_toolBar->actions()) {
        // An action that carries no id, such as a separator, gives 0 and stays out of the map.
        if (const int id = action->data().toInt())
            m_commands[id] = action;
    }
    for (const int id : {kEditTextBold, kEditTextItalic, kEditTextUnderline, kEditTextAlignLeft, kEditTextAlignCentre,
                         kEditTextAlignRight, kEditTextAlignTop, kEditTextAlignMiddle, kEditTextAlignBottom,
                         kEditTextFit, kEditTextWrap}) {
        if (QAction* action = Command(id))
            action->setCheckable(true);
    }
    if (QAction* fit = Command(kEditTextFit))
        fit->setVisible(!(m_options & kTextEditNoFit));
    if (QAction* wrap = Command(kEditTextWrap))
        wrap->setVisible(!(m_options & kTextEditSingleLine));
    const int vertical[] = {kEditTextAlignTop, kEditTextAlignMiddle, kEditTextAlignBottom};
    if (m_isCurved) {
        // The vertical group goes with the separator in front of it.
        const QList<QAction*> actions = m_toolBar->actions();
        // The separator is found from the position of the top button, so it has to go before the
        // buttons do. The test for a position above 0 also covers -1, when the button is not
        // there.
        const int first = int(actions.indexOf(Command(kEditTextAlignTop)));
        if (first > 0 && actions[first - 1]->isSeparator())
            m_toolBar->removeAction(actions[first - 1]);
        for (const int id : vertical)
            DeleteCommand(id);
    } else if (m_options & kTextEditNoVerticalAlign) {
        // Here the buttons are hidden but kept in the map, so Command still finds them and their
        // states can still be set.
        for (const int id : vertical) {
            if (QAction* action = Command(id))
                action->setVisible(false);
        }
    }
    EmbedControl(kEditTextFacePlace, m_face);
    EmbedControl(kEditTextSizePlace, m_sizeField);
    if (m_isCurved) {
        EmbedControl(kEditTextSpacingLabelPlace, m_spacingLabel);
        EmbedControl(kEditTextSpacingPlace, m_spacingField);
    } else {
        m_spacingLabel->hide();
        m_spacingField->hide();
        DeleteCommand(kEditTextSpacingLabelPlace);
        DeleteCommand(kEditTextSpacingPlace);
    }
    EmbedControl(kEditTextColourPlace, m_colour);
    EmbedControl(kEditTextOpacityPlace, m_opacityField);
    // The embedded controls' actions carry no id and are passed over.
    connect(m_toolBar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        if (const int id = action->data().toInt())
            OnCommand(id);
    });
}

// Puts a control where the tool bar resource has a placeholder button. The placeholder is the
// anchor for the insertion, so it is deleted only afterwards. The tool bar owns the control from
// then on. Without the placeholder nothing is inserted and the result is null.
QAction* CDesignEditTextDlg::EmbedControl(int placeId, QWidget* control)
{
    QAction* place = Command(placeId);
    if (!place)
        return nullptr;
    QAction* embedded = m_toolBar->insertWidget(place, control);
    DeleteCommand(placeId);
    return embedded;
}

void CDesignEditTextDlg::DeleteCommand(int id)
{
    if (QAction* action = Command(id)) {
        // The map entry goes together with the action, so that Command answers null from now on
        // instead of handing out a pointer to a deleted object.
        m_toolBar->removeAction(action);
        m_commands.erase(id);
        action->deleteLater();
    }
}

QAction* CDesignEditTextDlg::Command(int id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

// An action knows just checked and unchecked, so the mixed state is looked up in m_states. For the
// rest the action itself is asked, because a click toggles it without passing through m_states.
Qt::CheckState CDesignEditTextDlg::CommandState(int id) const
{
    const auto found = m_states.find(id);
    if (found != m_states.end() && found->second == Qt::PartiallyChecked)
        return Qt::PartiallyChecked;
    const QAction* action = Command(id);
    return action && action->isChecked() ? Qt::Checked : Qt::Unchecked;
}

void CDesignEditTextDlg::SetCommandState(int id, Qt::CheckState state)
{
    // Commands deleted for this kind of text are skipped, so callers can set the state of a whole
    // group without checking what is there.
    QAction* action = Command(id);
    if (!action)
        return;
    m_states[id] = state;
    // setChecked does not trigger the action, so showing a state never runs its command. A mixed
    // state is shown unchecked.
    action->setChecked(state == Qt::Checked);
    // A mixed selection shows its buttons half pressed.
    if (QWidget* button = m_toolBar->widgetForAction(action)) {
        button->setProperty("indeterminate", state == Qt::PartiallyChecked);
        button->setStyleSheet(state == Qt::PartiallyChecked
                                  ? QStringLiteral("QToolButton { background: rgba(0, 0, 0, 40); }")
                                  : QString());
    }
}

void CDesignEditTextDlg::FillFaces()
{
    const QSignalBlocker blocker(m_face);
    m_face->clear();
    m_face->addItems(OutlineFaces());
}

// Gives the list position of a typeface, adding it if it is missing. An empty name gives -1, which
// leaves the box without a choice. With Arial, Courier New and Times New Roman listed, Garamond
// goes in at index 2, before the first name that does not sort below it; the next lookup finds it
// there, so it is added once.
int CDesignEditTextDlg::FaceIndex(const QString& face)
{
    if (face.isEmpty())
        return -1;
    int index = m_face->findText(face, Qt::MatchExactly);
    if (index >= 0)
        return index;
    // A face this system lacks (a template made elsewhere, or the default of a new text) is
    // still the text's: the list names it in its place, and the text draws in a stand-in.
    index = 0;
    while (index < m_face->count() && m_face->itemText(index).compare(face, Qt::CaseInsensitive) < 0)
        ++index;
    m_face->insertItem(index, face);
    return index;
}

void CDesignEditTextDlg::ReadLayoutButtons()
{
    if (!(m_options & kTextEditNoFit)) {
        VARIANT_BOOL fit = VARIANT_FALSE;
        CheckCall(m_layout->GetFitToFrame(&fit));
        Command(kEditTextFit)->setChecked(fit != VARIANT_FALSE);
    }
    if (!(m_options & kTextEditSingleLine)) {
        std::int32_t wrap = kWordWrapOff;
        if (m_frame)
            CheckCall(m_frame->GetWordWrap(&wrap));
        if (QAction* action = Command(kEditTextWrap)) {
            action->setEnabled(m_frame.Get() != nullptr);
            action->setChecked(wrap != kWordWrapOff);
        }
    }
    // Middle is both the value for a text without a frame and the one shown for whatever is
    // neither top nor bottom.
    std::int32_t vertical = kTextMiddle;
    if (m_frame)
        CheckCall(m_frame->GetVerticalAlignment(&vertical));
    SetCommandState(kEditTextAlignTop, vertical == kTextTop ? Qt::Checked : Qt::Unchecked);
    SetCommandState(kEditTextAlignBottom, vertical == kTextBottom ? Qt::Checked : Qt::Unchecked);
    SetCommandState(kEditTextAlignMiddle, vertical != kTextTop && vertical != kTextBottom ? Qt::Checked : Qt::Unchecked);
}

// Runs the work and turns a failure into a log entry. The slots use it because an exception must
// not travel out through Qt's signal dispatch. The caller goes on after a failure, so what follows
// a Guarded call has to hold in both cases.
void CDesignEditTextDlg::Guarded(const char* what, const std::function<void()>& work)
{
    if (!RunUnderStandardHandler(work))
        qCWarning(lcDesignEditors) << what << "failed in the text editor; it stays open";
}

void CDesignEditTextDlg::Selection(std::int32_t* start, std::int32_t* end) const
{
    // A selection made backwards has its start behind its end: 7 and 3 come out as 3 and 7, so
    // that end - start is never negative.
    const std::int32_t a = m_textControl->GetSelStart();
    const std::int32_t b = m_textControl->GetSelEnd();
    *start = std::min(a, b);
    *end = std::max(a, b);
}

// Tells how the size field is to be read. Both ShowSelection and TypedTextSize get this answer, so
// a size is shown and typed in the same measure. It is false only while the fit button is
// available and checked.
bool CDesignEditTextDlg::SizesInUnits() const
{
    if (m_options & kTextEditNoFit)
        return true;
    return !Command(kEditTextFit) || !Command(kEditTextFit)->isChecked();
}

// Reads the formats of the selection and shows them in the tool bar. It runs when the selection
// changes and after most commands, so the buttons follow what the text took and not what was asked
// of it. Before a text is set it does nothing.
void CDesignEditTextDlg::UpdateFromSelection()
{
    if (!m_layout)
        return;
    Guarded("Showing the selection", [&] {
        std::int32_t start = 0, end = 0;
        Selection(&start, &end);
        std::int32_t length = 0;
        CheckCall(m_text->GetLength(&length));
        // A length of 1 still counts as empty. The deferred work has its own Guarded, since it
        // runs after the outer one has ended, and the timer drops it if the dialog is gone by
        // then.
        if (length <= 1) {
            // An emptied text starts again at the size of a new one, once the deletion has run
            // its course.
            QTimer::singleShot(0, this, [this] {
                Guarded("Sizing the empty text", [&] {
                    if (ResizeEmptyText(*m_text.Get())) {
                        TextCharFormat sized = Asking(qyvImage::kTextCharSize);
                        sized.size = kEmptyTextSize;
                        CheckCall(m_text->SetInsertionFormat(sized));
                    }
                });
            });
        }
        const TextSelectionShown shown = ShowSelection(*m_layout.Get(), start, end, SizesInUnits());
        {
            // The index is set by code here, so the box's signals are held back.
            const QSignalBlocker blocker(m_face);
            m_face->setCurrentIndex(FaceIndex(shown.face));
        }
        m_size->setText(shown.size);
        m_sizeField->setEnabled(shown.sizeEnabled);
        SetCommandState(kEditTextBold, shown.bold);
        SetCommandState(kEditTextItalic, shown.italic);
        SetCommandState(kEditTextUnderline, shown.underline);
        // When the selection has no single colour, the picker takes the colour of a plain button.
        m_colour->SetColour(shown.colour ? *shown.colour : OleColour(palette().color(QPalette::Button)));
        if (m_opacityField->isEnabled())
            m_opacity->setText(shown.opacity);
        const int alignments[] = {kEditTextAlignLeft, kEditTextAlignCentre, kEditTextAlignRight};
        for (std::uint32_t value = 0; value < 3; ++value) {
            // Without a common alignment all three buttons are shown half pressed; otherwise just
            // the one whose value matches is checked, 0 being left, 1 centre and 2 right.
            SetCommandState(alignments[value], !shown.alignment              ? Qt::PartiallyChecked
                                                   : *shown.alignment == value ? Qt::Checked
                                                                               : Qt::Unchecked);
        }
    });
}

void CDesignEditTextDlg::ApplyFormat(const TextCharFormat& format)
{
    std::int32_t start = 0, end = 0;
    Selection(&start, &end);
    ApplyCharFormat(*m_text.Get(), start, end, format);
}

// Triggers the action as a click would: a checkable button toggles first and the command then
// arrives in OnCommand.
void CDesignEditTextDlg::RunCommand(int id)
{
    if (QAction* action = Command(id))
        action->trigger();
}

// Qt has already toggled a checkable button when this runs, so the handlers read isChecked as the
// state the user wants.
void CDesignEditTextDlg::OnCommand(int id)
{
    switch (id) {
    case kEditTextBold:
        return OnEffect(id, qyvImage::kTextEffectBold);
    case kEditTextItalic:
        return OnEffect(id, qyvImage::kTextEffectItalic);
    case kEditTextUnderline:
        return OnEffect(id, qyvImage::kTextEffectUnderline);
    case kEditTextAlignLeft:
        return OnAlignment(id, 0);
    case kEditTextAlignCentre:
        return OnAlignment(id, 1);
    case kEditTextAlignRight:
        return OnAlignment(id, 2);
    case kEditTextAlignTop:
        return OnVerticalAlignment(id, kTextTop);
    case kEditTextAlignMiddle:
        return OnVerticalAlignment(id, kTextMiddle);
    case kEditTextAlignBottom:
        return OnVerticalAlignment(id, kTextBottom);
    case kEditTextFit:
        return OnFit();
    case kEditTextWrap:
        return OnWrap();
    default:
        return;
    }
}

void CDesignEditTextDlg::OnEffect(int id, std::uint32_t effect)
{
    QAction* action = Command(id);
    // A mixed selection shows its button unchecked, so a click makes all of it one: the
    // button's new state, over the whole selection.
    SetCommandState(id, action->isChecked() ? Qt::Checked : Qt::Unchecked);
    Guarded("A style", [&] {
        std::int32_t start = 0, end = 0;
        Selection(&start, &end);
        ApplyEffect(*m_text.Get(), start, end, effect, action->isChecked());
    });
}

// The three buttons toggle independently, so the group is kept exclusive by hand. This also checks
// the current button again when a click on it has just unchecked it.
void CDesignEditTextDlg::OnAlignment(int id, std::uint32_t alignment)
{
    for (const int each : {kEditTextAlignLeft, kEditTextAlignCentre, kEditTextAlignRight})
        SetCommandState(each, each == id ? Qt::Checked : Qt::Unchecked);
    Guarded("The alignment", [&] {
        std::int32_t start = 0, end = 0;
        Selection(&start, &end);
        qyvImage::TextParaFormat paragraph;
        paragraph.mask = qyvImage::kTextParaAlignment;
        paragraph.alignment = alignment;
        // With a bare caret the selection is empty; a length of 1 still reaches the paragraph
        // there. A caret at 5 gives start 5 and length 1.
        CheckCall(m_text->SetParaFormat(start, std::max(1, end - start), paragraph));
    });
    UpdateFromSelection();
}

// Applies to the whole frame, so the selection is not asked. UpdateFromSelection does not set
// these three buttons, which is why they are set here.
void CDesignEditTextDlg::OnVerticalAlignment(int id, std::int32_t alignment)
{
    for (const int each : {kEditTextAlignTop, kEditTextAlignMiddle, kEditTextAlignBottom})
        SetCommandState(each, each == id ? Qt::Checked : Qt::Unchecked);
    Guarded("The vertical alignment", [&] {
        if (!m_frame)
            CheckCall(E_POINTER);
        CheckCall(m_frame->SetVerticalAlignment(alignment));
        m_textControl->update();
    });
    UpdateFromSelection();
}

// Fitting changes what SizesInUnits answers, so the size field has to be filled again afterwards.
void CDesignEditTextDlg::OnFit()
{
    Guarded("Fit to frame", [&] {
        CheckCall(m_layout->SetFitToFrame(Command(kEditTextFit)->isChecked() ? VARIANT_TRUE : VARIANT_FALSE));
    });
    m_textControl->update();
    UpdateFromSelection();
}

void CDesignEditTextDlg::OnWrap()
{
    Guarded("Word wrap", [&] {
        if (!m_frame)
            CheckCall(E_POINTER);
        CheckCall(m_frame->SetWordWrap(Command(kEditTextWrap)->isChecked() ? kWordWrapOn : kWordWrapOff));
    });
    m_textControl->update();
    UpdateFromSelection();
}

// Applies the size while it is being typed. Input that gives no size yet leaves the text as it is.
// UpdateFromSelection is not called here, as it would replace the field's content under the user's
// cursor.
void CDesignEditTextDlg::OnSizeTyped()
{
    if (!m_sizeField->isEnabled())
        return;
    Guarded("The size", [&] {
        PageExtent extent;
        CheckCall(m_layout->GetSizeExtent(&extent));
        const std::optional<double> raw = TypedTextSize(m_size->text(), extent, SizesInUnits());
        if (!raw)
            return;
        TextCharFormat format = Asking(qyvImage::kTextCharSize);
        format.size = *raw;
        ApplyFormat(format);
    });
}

void CDesignEditTextDlg::OnOpacityTyped()
{
    if (!m_opacityField->isEnabled())
        return;
    Guarded("The opacity", [&] {
        TextCharFormat format = Asking(qyvImage::kTextCharOpacity);
        format.opacity = TypedOpacity(m_opacity->text());
        ApplyFormat(format);
    });
}

// Changes the sizes in the selection by 0.1 per press, up or down, and shows the result. The focus
// returns to the text through a timer, once the click has been dealt with.
void CDesignEditTextDlg::StepSize(int steps)
{
    QTimer::singleShot(0, m_textControl, qOverload<>(&QWidget::setFocus));
    Guarded("Stepping the size", [&] {
        std::int32_t start = 0, end = 0;
        Selection(&start, &end);
        StepRunSizes(*m_text.Get(), start, end, kSizeStep * steps);
    });
    UpdateFromSelection();
}

// Works on the field alone and adds 0.05 to its fraction per step up, so "100%" becomes "105%".
void CDesignEditTextDlg::StepSpacing(int steps)
{
    QTimer::singleShot(0, m_textControl, qOverload<>(&QWidget::setFocus));
    // The spacing is written with OK; until then the field holds it.
    m_spacing->setText(Percent(std::max(0.0, PercentFraction(m_spacing->text())) + kSpacingStep * steps));
    UpdateFromSelection();
}

void CDesignEditTextDlg::StepOpacity(int steps)
{
    QTimer::singleShot(0, m_textControl, qOverload<>(&QWidget::setFocus));
    if (!m_opacityField->isEnabled())
        return;
    // Limited before and after the step: a typed "150%" stepped down gives 99%, not 149%, and a
    // step up from 100% stays there.
    const double fraction = std::clamp(PercentFraction(m_opacity->text()), 0.0, 1.0) + kOpacityStep * steps;
    m_opacity->setText(Percent(std::clamp(fraction, 0.0, 1.0)));
    // Setting the field's text by code does not emit textEdited, so the new value is applied by
    // this call.
    OnOpacityTyped();
    UpdateFromSelection();
}

// A plain text already holds its changes, so only its scale factor is put back. For a curved text
// the copy takes the saved factor before it is stored, so that the arc is written from a copy at
// the original scale. If a step fails the dialog stays open.
void CDesignEditTextDlg::accept()
{
    const bool stored = SaveUnderStandardHandler("The text editor", [&] {
        if (m_isCurved) {
            const auto curved = QueryElement<ICurvedText>(m_curved.Get(), IID_ICurvedText);
            CheckCall(m_layout->SetScaleFactor(m_savedScale));
            StoreTextToCurved(*m_frame.Get(), m_curved.Get());
            // The spacing goes straight to the curved text, since the copy does not carry it. A
            // negative value is stored as 0.
            CheckCall(curved->SetLetterSpacing(std::max(0.0, PercentFraction(m_spacing->text()))));
        } else {
            CheckCall(m_layout->SetScaleFactor(m_savedScale));
        }
    });
    if (stored)
        QDialog::accept();
}

void CDesignEditTextDlg::reject()
{
    // Cancel changes nothing of what the text is drawn at: the scale factor set aside while
    // editing comes back, on the curved text as on a plain one.
    Guarded("Cancelling", [&] {
        if (m_isCurved)
            CheckCall(QueryElement<ICurvedText>(m_curved.Get(), IID_ICurvedText)->SetScaleFactor(m_savedScale));
        else if (m_layout)
            CheckCall(m_layout->SetScaleFactor(m_savedScale));
    });
    // Closes the dialog even if putting back the scale factor failed.
    QDialog::reject();
}

void CDesignEditTextDlg::resizeEvent(QResizeEvent* event)
{
    // The resize in OnInitDialog happens before the window is visible, so the opening size is not
    // taken for one the user chose.
    QDialog::resizeEvent(event);
    // Only a size given after the layout was made is the user's.
    if (m_initialSize.isValid() && isVisible())
        g_rememberedSize = event->size();
}

#include "designedittextdlg.moc"
