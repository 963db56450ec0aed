/*
 * Shows the row-naming options in a modal dialog and hands back the edited set. The constructor
 * builds the controls without values; runModal places the window, copies m_options into the
 * controls with fill, runs the dialog and, on OK, copies them back with readBack. m_options
 * therefore changes only on acceptance, and options() never shows edits in progress. A new option
 * needs a control, an object name and a line in both copy methods.
 */
#include "groupnames/rownames/rownamesdlg.h"

#include "document/windowdisabler.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A text line of the form with its label; the label hides with the edit.
QLineEdit* AddTextRow(QFormLayout& form, const QString& label, bool shown)
{
    auto* edit = new QLineEdit;
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    form.addRow(caption, edit);
    // Set after addRow, which gives both widgets a parent; showing a parentless widget would open
    // it as a window of its own.
    caption->setVisible(shown);
    edit->setVisible(shown);
    return edit;
}

void Check(QButtonGroup& group, int id)
{
    // A value no button stands for leaves the whole group off.
    group.setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is off during this
    // loop and comes back after it.
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == id);
    group.setExclusive(true);
}

int Checked(const QButtonGroup& group)
{
    const int id = group.checkedId();
    // With no button checked the id is -1, returned as 0. A stored naming of 7 thus shows every
    // button off and, if none is picked, becomes 0 on OK.
    return id < 0 ? 0 : id;
}

} // namespace

// The controls made here have no parent yet; each gets one when a layout adopts it, and is then
// deleted with the dialog. The flags only decide what is visible: a hidden control is still filled
// and read back, so its option comes through unchanged.
RowNamesDlg::RowNamesDlg(QWidget* parent, const RowNamesOptions& options, std::int32_t flags)
    : QDialog(parent)
    , m_options(options)
    , m_enabled(new QCheckBox(QStringLiteral("&On")))
    , m_naming(new QButtonGroup(this))
    , m_order(new QButtonGroup(this))
    , m_backNameOn(new QCheckBox(QStringLiteral("&Back row name")))
    , m_backName(new QLineEdit)
    , m_frontNameOn(new QCheckBox(QStringLiteral("&Front row name")))
    , m_frontName(new QLineEdit)
    , m_override1On(new QCheckBox(QStringLiteral("If &1 row:")))
    , m_override1Single(new QLineEdit)
    , m_override3On(new QCheckBox(QStringLiteral("If &3 rows:")))
    , m_override3Middle(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Row Names Setup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    m_enabled->setVisible(flags & ShowOn);

    auto* naming = new QGroupBox(QStringLiteral("Row naming"));
    auto* namingGrid = new QGridLayout(naming);
    const std::pair<const char*, const char*> namings[] = {
        {"Cardinal &numbers", "<i>e.g.</i> Row <b>2</b>"},
        {"Cardinal &word", "<i>e.g.</i> Row <b>Two</b>"},
        {"&Ordinal numbers", "<i>e.g.</i> <b>2nd</b> Row"},
        {"O&rdinal word", "<i>e.g.</i> <b>Second</b> Row"},
    };
    // The ids are the Naming values that RowNames::rowName switches on, so the order of the list
    // must match its cases: 0 gives "Row 2", 1 "Row Two", 2 "2nd Row" and 3 "Second Row".
    for (int id = 0; id < 4; ++id) {
        auto* button = new QRadioButton(QString::fromLatin1(namings[id].first));
        auto* example = new QLabel(QString::fromLatin1(namings[id].second));
        example->setTextFormat(Qt::RichText);
        m_naming->addButton(button, id);
        namingGrid->addWidget(button, id, 0);
        namingGrid->addWidget(example, id, 1);
    }
    layout->addWidget(naming);

    auto* order = new QGroupBox(QStringLiteral("Row numbering order"));
    auto* orderColumn = new QVBoxLayout(order);
    const char* const orders[] = {"From the back row forward (top/&down)", "From the front row back (bottom/&up)"};
    // Id 1 is the value that RowNames::names takes as counting from the front; 0 counts from the
    // back.
    for (int id = 0; id < 2; ++id) {
        auto* button = new QRadioButton(QString::fromLatin1(orders[id]));
        m_order->addButton(button, id);
        orderColumn->addWidget(button);
    }
    orderColumn->addStretch();
    layout->addWidget(order);

    auto* fixed = new QGroupBox(QStringLiteral("Back/front row names"));
    auto* fixedGrid = new QGridLayout(fixed);
    fixedGrid->addWidget(m_backNameOn, 0, 0);
    fixedGrid->addWidget(m_backName, 0, 1);
    fixedGrid->addWidget(m_frontNameOn, 1, 0);
    fixedGrid->addWidget(m_frontName, 1, 1);
    layout->addWidget(fixed);

    auto* overrides = new QGroupBox(QStringLiteral("Override names"));
    auto* overridesGrid = new QGridLayout(overrides);
    overridesGrid->addWidget(m_override1On, 0, 0, 1, 2);
    overridesGrid->addWidget(new QLabel(QStringLiteral("Single row name")), 1, 0);
    overridesGrid->addWidget(m_override1Single, 1, 1);
    overridesGrid->addWidget(m_override3On, 2, 0, 1, 2);
    overridesGrid->addWidget(new QLabel(QStringLiteral("Middle row name")), 3, 0);
    overridesGrid->addWidget(m_override3Middle, 3, 1);
    layout->addWidget(overrides);

    auto* text = new QGroupBox(QStringLiteral("Text options"));
    auto* textForm = new QFormLayout(text);
    // These four text fields are created here and not in the initializer list, because AddTextRow
    // makes each one together with its label.
    m_replaceRow = AddTextRow(*textForm, QStringLiteral("Replace word <b>Row</b> with"), true);
    m_delimiter = AddTextRow(*textForm, QStringLiteral("Label/names delimiter"), flags & ShowDelimiter);
    m_prepend = AddTextRow(*textForm, QStringLiteral("Prepend each name with"), flags & ShowPrependAppend);
    m_append = AddTextRow(*textForm, QStringLiteral("Append each name with"), flags & ShowPrependAppend);
    layout->addWidget(text);

    AddOkCancelRow(*this, *layout);
    OpenAtLayoutSize(*this);

    // Each control is named after the field it edits, for whoever drives the dialog.
    const std::pair<QWidget*, const char*> fields[] = {
        {m_enabled, "Enabled"}, {m_backNameOn, "BackNameOn"}, {m_backName, "BackName"},
        {m_frontNameOn, "FrontNameOn"}, {m_frontName, "FrontName"}, {m_override1On, "Override1On"},
        {m_override1Single, "Override1Single"}, {m_override3On, "Override3On"},
        {m_override3Middle, "Override3Middle"}, {m_replaceRow, "ReplaceRow"}, {m_delimiter, "Delimiter"},
        {m_prepend, "Prepend"}, {m_append, "Append"}};
    for (const auto& [control, field] : fields)
        control->setObjectName(QString::fromLatin1(field));
    // The button id completes the name, as in "Naming2" or "Order1", so the object name follows
    // the stored value.
    for (QAbstractButton* button : m_naming->buttons())
        button->setObjectName(QStringLiteral("Naming%1").arg(m_naming->id(button)));
    for (QAbstractButton* button : m_order->buttons())
        button->setObjectName(QStringLiteral("Order%1").arg(m_order->id(button)));
}

RowNamesDlg::~RowNamesDlg() = default;

// Gives the options passed to the constructor until a run ends with OK, then those read back from
// the controls.
RowNamesOptions RowNamesDlg::options() const
{
    return m_options;
}

bool RowNamesDlg::runModal()
{
    QWidget* owner = parentWidget();
    // A named local, so it lasts until the method returns and covers the whole modal run.
    const CWindowDisabler disabler(owner);
    // The parent's disabling reached this window too; a window may be enabled under it again.
    setEnabled(true);
    // Without a parent there is nothing to centre on, so this block leaves size and position
    // alone.
    if (owner) {
        // Resized first, because the centring below works from width() and height().
        resize(OpeningSize(*this, QSize()));
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        // A dialog of 400 by 300 over a centre at 1000, 600 starts at 800, 450.
        QRect placed(centre - QPoint(width() / 2, height() / 2), size());
        // Over a small parent the dialog would reach past the screen's edge, its title bar and
        // buttons out of reach: it is kept on the parent's screen.
        if (const QScreen* screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            // QRect::right() is left + width - 1, hence the + 1: on a screen spanning 0 to 1919, a
            // dialog 400 wide goes no further right than 1520. The max is applied last, so a
            // dialog wider than the room keeps its left edge on the screen.
            placed.moveLeft(std::max(room.left(), std::min(placed.left(), room.right() - placed.width() + 1)));
            // Likewise, for a dialog 1000 high in a room from 0 to 799 the min gives at most -200,
            // and the max then brings the top back to 0.
            placed.moveTop(std::max(room.top(), std::min(placed.top(), room.bottom() - placed.height() + 1)));
        }
        move(placed.topLeft());
    }
    // Filled on each run, so edits dropped by an earlier Cancel do not come back.
    fill();
    const bool accepted = RunModal(*this) == QDialog::Accepted;
    hide();
    if (accepted)
        readBack();
    return accepted;
}

// Must cover the same fields as readBack: one left out here would show a control without its
// value, and OK would then store that over the option.
void RowNamesDlg::fill()
{
    m_enabled->setChecked(m_options.Enabled);
    Check(*m_naming, m_options.Naming);
    Check(*m_order, m_options.Order);
    m_backNameOn->setChecked(m_options.BackNameOn);
    m_backName->setText(m_options.BackName);
    m_frontNameOn->setChecked(m_options.FrontNameOn);
    m_frontName->setText(m_options.FrontName);
    m_override1On->setChecked(m_options.Override1On);
    m_override1Single->setText(m_options.Override1Single);
    m_override3On->setChecked(m_options.Override3On);
    m_override3Middle->setText(m_options.Override3Middle);
    m_replaceRow->setText(m_options.ReplaceRow);
    m_delimiter->setText(m_options.Delimiter);
    m_prepend->setText(m_options.Prepend);
    m_append->setText(m_options.Append);
}

// Texts are read even when their check box is off, so a name survives being switched off and on
// again.
void RowNamesDlg::readBack()
{
    m_options.Enabled = m_enabled->isChecked();
    // Gives 0 to 3 here and 0 or 1 for Order, so OK stores only values that a button stands for.
    m_options.Naming = Checked(*m_naming);
    m_options.Order = Checked(*m_order);
    m_options.BackNameOn = m_backNameOn->isChecked();
    m_options.BackName = m_backName->text();
    m_options.FrontNameOn = m_frontNameOn->isChecked();
    m_options.FrontName = m_frontName->text();
    m_options.Override1On = m_override1On->isChecked();
    m_options.Override1Single = m_override1Single->text();
    m_options.Override3On = m_override3On->isChecked();
    m_options.Override3Middle = m_override3Middle->text();
    m_options.ReplaceRow = m_replaceRow->text();
    m_options.Delimiter = m_delimiter->text();
    m_options.Prepend = m_prepend->text();
    m_options.Append = m_append->text();
}
