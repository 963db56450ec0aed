/*
 * Asks the user for a template file and opens or saves a template with the answer. The prompting
 * functions and SaveAs go through ShowDesignFileDialog, which fills a DesignSource and remembers
 * the folder for the next call, whatever its kind or direction. Cancelling ends each of them
 * before a template is opened or saved.
 */
#include "document/templates/designfiledialog.h"

#include "document/templates/designfile.h"
#include "document/templates/designkinds.h"
#include "document/templates/designtemplate.h"
#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/fileopendialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace {

constexpr int kGroupKind = 4;

// What the dialog remembers while the program runs.
struct DialogMemory {
    QString folder;
    QString filter;
};

DialogMemory& Memory()
{
    static DialogMemory memory;
    return memory;
}

// Builds the filters as text and pattern pairs separated by bars and closed by a double bar; kind
// 4 gives the group pattern first and then all files, any other kind all files alone.
QString FilterFor(int kind)
{
    const QString all = LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*.*)|*.*||");
    if (kind == kGroupKind)
        return LoadStringResource(IDS_TEMPLATE_FILES) + QStringLiteral(" (*.qxw)|*.qxw|") + all;
    return all;
}

// Paints at once instead of waiting for the event loop, so the area the dialog covered is redrawn
// before the file is opened.
void Repaint(QWidget* parent)
{
    if (parent)
        parent->repaint();
}

} // namespace

bool ShowDesignFileDialog(QWidget* parent, const QString& title, int kind, bool save, DesignSource& source)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    dialog.setNameFilters(NameFiltersOf(FilterFor(kind)));
    if (kind == kGroupKind)
        dialog.setDefaultSuffix(QStringLiteral("qxw"));
    DialogMemory& memory = Memory();
    if (!memory.folder.isEmpty())
        dialog.setDirectory(memory.folder);
    // Only kind -1 restores and stores the filter, so a choice made in a dialog for one kind does
    // not carry over.
    if (kind == -1 && !memory.filter.isEmpty())
        dialog.selectNameFilter(memory.filter);

    QStringList chosen;
    UserMessage choice;
    choice.caption = title;
    choice.parent = parent;
    choice.fileDialog = &dialog;
    choice.chosenFiles = &chosen;
    choice.ownDialog = [&] {
        const bool accepted = dialog.exec() == QDialog::Accepted;
        return AnswerFileChoice(choice, accepted ? std::optional(dialog.selectedFiles()) : std::nullopt);
    };
    // The list is tested too, because front() below needs at least one entry.
    if (PresentMessage(choice) != QMessageBox::Ok || chosen.isEmpty())
        return false;
    memory.folder = QFileInfo(chosen.front()).absolutePath();
    if (kind == -1)
        memory.filter = dialog.selectedNameFilter();
    source = DesignSource::File(chosen.front());
    return true;
}

void SetDesignFileDialogFolder(const QString& folder)
{
    Memory().folder = folder;
}

std::unique_ptr<CDesignTemplate> PromptOpenDesignTemplate(QWidget* parent, bool writable)
{
    DesignSource source;
    if (!ShowDesignFileDialog(parent, LoadStringResource(IDS_OPEN_TEMPLATE), -1, false, source))
        return nullptr;
    Repaint(parent);
    return OpenDesignTemplate(source, writable, true);
}

std::unique_ptr<CDesignTemplate> PromptOpenDesignTemplateOfKind(int kind, QWidget* parent, bool writable)
{
    // Made before the dialog, so that an id naming no kind returns null without asking the user
    // for a file.
    std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(kind);
    if (!design)
        return nullptr;
    DesignSource source;
    if (!ShowDesignFileDialog(parent, LoadStringResource(IDS_OPEN_TEMPLATE), kind, false, source))
        return nullptr;
    Repaint(parent);
    design->Open(source, writable);
    return design;
}

bool CDesignTemplate::SaveAs(QWidget* parent)
{
    if (!m_open)
        return false;
    DesignSource target;
    if (!ShowDesignFileDialog(parent, LoadStringResource(IDS_SAVE_TEMPLATE), GetKind(), true, target))
        return false;
    return SaveTo(target);
}
