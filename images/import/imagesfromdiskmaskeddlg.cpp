/*
 * Lets the user describe numbered file names piece by piece and keeps the description in the
 * shared disk import settings. The constructor fills the fields from those settings, UpdateExample
 * rebuilds the sample name as the pieces are typed, and accept checks the number range and writes
 * the fields back. Until then the settings are not touched, so leaving by Cancel keeps the old
 * mask. The caller gets no mask from the dialog, just the result of DoModal, and reads the
 * settings after an accepted one.
 */
#include "images/import/imagesfromdiskmaskeddlg.h"

#include "foundation/files/browseforfolder.h"
#include "foundation/files/pathtext.h"
#include "foundation/text/ddxtextint.h"
#include "images/import/diskimportsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/numberedit.h"
#include "shell/modalrunner.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* TextEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    SetDialogItemId(edit, id);
    return edit;
}

} // namespace

// Qt's default tab order is the order in which widgets are created, and members are created in the
// order the class declares them. Moving a field in the header therefore also moves it in the tab
// order.
CImagesFromDiskMaskedDlg::CImagesFromDiskMaskedDlg(QWidget* parent)
    : QDialog(parent)
    , m_path(TextEdit(this, IDC_PATH))
    , m_browse(new QPushButton(QStringLiteral("&Browse..."), this))
    , m_prefix(TextEdit(this, IDC_PREFIX))
    , m_width(NewNumberEdit(this, IDC_WIDTH))
    , m_postfix(TextEdit(this, IDC_POSTFIX))
    , m_extension(TextEdit(this, IDC_EXTENSION))
    , m_example(new QLabel(this))
    , m_from(NewNumberEdit(this, IDC_FROM))
    , m_to(NewNumberEdit(this, IDC_TO))
{
    setWindowTitle(QStringLiteral("Import From Disk Masked"));
    SetDialogItemId(m_browse, IDC_BROWSE);
    SetDialogItemId(m_example, IDC_EXAMPLE);

    auto* fields = new QGridLayout;
    fields->addWidget(BuddyLabel(this, QStringLiteral("Path"), m_path), 0, 0);
    fields->addWidget(m_path, 0, 1, 1, 6);
    fields->addWidget(m_browse, 0, 7);
    fields->addWidget(BuddyLabel(this, QStringLiteral("p&re"), m_prefix), 1, 0);
    fields->addWidget(m_prefix, 1, 1);
    fields->addWidget(BuddyLabel(this, QStringLiteral("+ &no-width"), m_width), 1, 2);
    fields->addWidget(m_width, 1, 3);
    fields->addWidget(BuddyLabel(this, QStringLiteral("+ p&ost"), m_postfix), 1, 4);
    fields->addWidget(m_postfix, 1, 5);
    fields->addWidget(BuddyLabel(this, QStringLiteral("+ e&xt"), m_extension), 1, 6);
    fields->addWidget(m_extension, 1, 7);
    fields->addWidget(new QLabel(QStringLiteral("Example"), this), 2, 0);
    fields->addWidget(m_example, 2, 1, 1, 7);
    fields->addWidget(BuddyLabel(this, QStringLiteral("&from image no"), m_from), 3, 0);
    fields->addWidget(m_from, 3, 1);
    fields->addWidget(BuddyLabel(this, QStringLiteral("&to image no"), m_to), 3, 2);
    fields->addWidget(m_to, 3, 3);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    m_ok = AddOkCancelRow(*this, *column);
    connect(m_ok, &QPushButton::clicked, this, &CImagesFromDiskMaskedDlg::accept);
    connect(m_browse, &QPushButton::clicked, this, &CImagesFromDiskMaskedDlg::OnBrowse);
    // Only the four fields that make up the name are watched; the folder and the range do not show
    // in the example. Filling the fields below already sets these connections off, which does no
    // more than redraw the example.
    for (QLineEdit* edit : {m_prefix, m_width, m_postfix, m_extension})
        connect(edit, &QLineEdit::textChanged, this, &CImagesFromDiskMaskedDlg::UpdateExample);

    CDiskImportSettings& settings = GetDiskImportSettings();
    m_path->setText(settings.Path);
    // With false as its first argument DDX_TextInt carries the number from the setting to the
    // field; UpdateExample and accept pass true for the way back.
    DDX_TextInt(false, m_from, settings.FromNumber, 0, true);
    DDX_TextInt(false, m_to, settings.ToNumber, 0, true);
    m_prefix->setText(settings.FilenamePre);
    DDX_TextInt(false, m_width, settings.FilenameWidth, 0, true);
    m_postfix->setText(settings.FilenamePost);
    m_extension->setText(settings.FilenameExt);
    // Needed although the fields are connected: textChanged is not sent when a text stays the
    // same, so with empty settings the example would remain blank.
    UpdateExample();
}

int CImagesFromDiskMaskedDlg::DoModal()
{
    return RunModal(*this);
}

QString CImagesFromDiskMaskedDlg::ExampleName(const QString& prefix, int width, const QString& postfix,
                                              const QString& extension)
{
    // The sample number is 3, padded with zeros on the left. Prefix "img", width 4, postfix "_a"
    // and extension "bmp" give "img0003_a.bmp"; width 1 gives "img3_a.bmp", and width 0 gives
    // "img<xxx>_a.bmp".
    const QString number = width != 0 ? QStringLiteral("%1").arg(3, width, 10, QLatin1Char('0')) : QStringLiteral("<xxx>");
    return prefix + number + postfix + QLatin1Char('.') + extension;
}

void CImagesFromDiskMaskedDlg::UpdateExample()
{
    // The width goes into a local, not into the settings, so typing changes nothing that a Cancel
    // would have to undo.
    int width = 0;
    DDX_TextInt(true, m_width, width, 0, true);
    m_example->setText(ExampleName(m_prefix->text(), width, m_postfix->text(), m_extension->text()));
}

void CImagesFromDiskMaskedDlg::OnBrowse()
{
    // An empty result leaves the typed folder in place. A chosen one only fills the field; it
    // reaches the settings with OK.
    const QString folder = BrowseForFolder(this, m_path->text(), LoadStringResource(IDS_IMPORT_IMAGES_PATH));
    if (!folder.isEmpty())
        m_path->setText(folder);
}

void CImagesFromDiskMaskedDlg::accept()
{
    int from = 0;
    int to = 0;
    DDX_TextInt(true, m_from, from, 0, true);
    DDX_TextInt(true, m_to, to, 0, true);
    // Zero stands for an end of the range that is not given. From 5 to 3 is refused, while 5 to 5
    // and 5 to 0 pass. The check comes before the first setting is written, so a refused range
    // leaves the old mask whole.
    if (from != 0 && to != 0 && to < from) {
        QApplication::beep();
        m_to->setFocus();
        return;
    }
    CDiskImportSettings& settings = GetDiskImportSettings();
    settings.Path = AddTrailingBackslash(m_path->text());
    settings.FromNumber = from;
    settings.ToNumber = to;
    settings.FilenamePre = m_prefix->text();
    DDX_TextInt(true, m_width, settings.FilenameWidth, 0, true);
    settings.FilenamePost = m_postfix->text();
    settings.FilenameExt = m_extension->text();
    // Closes the dialog only after everything is stored, because the caller lists files from the
    // settings as soon as DoModal returns.
    QDialog::accept();
}
