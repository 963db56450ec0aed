// The file list of the import from disk: the three ways of adding files, ticking, emptying.

#include "images/import/imagesfromdiskdlg.h"

#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "shell/filechoice.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/browseforfolder.h"
#include "foundation/files/pathtext.h"
#include "images/import/diskimportsettings.h"
#include "images/import/imagesfromdiskmaskeddlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/gridctrl.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

} // namespace

// The folder tree and the picked files come in with sort true; AddMaskedFiles has put its list in
// order already and passes false. The order counts beyond looks: new rows go into the grid in this
// sequence, and Start walks the grid from the top, so it is also the sequence of the import.
void CImagesFromDiskDlg::AddEntries(std::vector<ImportFileEntry> entries, bool sort)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (sort)
        SortImportFiles(entries, GetDiskImportSettings().Order);
    // Redraw is off while the rows go in, so a long list is not painted row by row. Qt keeps
    // override cursors on a stack, so the set above needs exactly one restore on the way out.
    m_grid->SetRedraw(false);
    for (const ImportFileEntry& entry : entries)
        AddRow(entry.Path());
    m_grid->SetRedraw(true);
    QApplication::restoreOverrideCursor();
    UpdateControls();
}

void CImagesFromDiskDlg::AddRow(const QString& path)
{
    // A path the index knows gets no second row: its row is ticked again and keeps its colours.
    // Adding the same folder twice therefore leaves the row count as it was.
    int row = m_index.Find(path);
    if (row < 0) {
        row = m_grid->InsertRow(QString());
        m_index.Add(path, row);
        m_grid->SetItemKind(row, 0, CGridCtrl::CellKind::CheckBox);
        m_grid->SetItemEllipsis(row, 1, CGridCtrl::Ellipsis::Path);
        for (int column = 0; column < 2; ++column) {
            m_grid->SetItemFgColour(row, column, kBlack);
            m_grid->SetItemBkColour(row, column, kWhite);
        }
    }
    m_grid->SetItemText(row, 1, path);
    SetRowTicked(row, true);
}

void CImagesFromDiskDlg::RemoveRow(int row)
{
    // Grid and index must lose the row together, because the run's handlers turn paths into rows
    // through the index. When row 2 of five goes, the path shown in row 3 moves to row 2, and the
    // index has to agree.
    m_grid->DeleteRow(row);
    m_index.RemoveRow(row);
}

void CImagesFromDiskDlg::AddFolderTree(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // Remembered before the listing, so the next browse starts here even if the folder holds
    // nothing to import.
    GetDiskImportSettings().Path = folder;
    AddEntries(ListFolderTree(folder), true);
}

void CImagesFromDiskDlg::AddSelectedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    std::vector<ImportFileEntry> entries;
    // The number is taken from the bare file name, so digits in a folder name play no part in it.
    for (const QString& path : paths)
        entries.push_back({path, QString(), FileNumberOf(GetFileNameFromPath(path))});
    GetDiskImportSettings().Path = AddTrailingBackslash(GetFolderFromPath(paths.front()));
    AddEntries(std::move(entries), true);
}

void CImagesFromDiskDlg::AddMaskedFiles()
{
    const CDiskImportSettings& settings = GetDiskImportSettings();
    // In an indexed image set a mask without a number width is turned down before anything is
    // listed, so the rows already there stay as they are.
    if (m_document.IsImageSetIndexed(kGroupImages) && settings.FilenameWidth == 0) {
        ShowMessage(LoadStringResource(IDS_IMPORT_MASK_NEEDS_WIDTH), QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    }
    std::vector<ImportFileEntry> entries = ListMaskedFiles(settings);
    SortImportFiles(entries, settings.Order);
    AddEntries(std::move(entries), false);
}

void CImagesFromDiskDlg::EmptyList()
{
    // The columns are set up again because the code addresses them by number: 0 is the tick, 1 the
    // path. The index has to be cleared along with the rows, or AddRow would find old row numbers
    // and write to rows that are gone.
    m_grid->DeleteAllItems();
    m_grid->SetColumnCount(2);
    m_index.Clear();
}

int CImagesFromDiskDlg::GetRowCount() const
{
    return m_grid->GetRowCount();
}

QString CImagesFromDiskDlg::GetRowPath(int row) const
{
    return m_grid->GetItemText(row, 1);
}

bool CImagesFromDiskDlg::IsRowTicked(int row) const
{
    // The cell holds a variant, and a value that does not convert to a boolean counts as unticked.
    // The test is against VARIANT_FALSE because a true VARIANT_BOOL is -1, not 1.
    oleauto::Variant value = m_grid->GetItemValue(row, 0);
    return SUCCEEDED(value.ChangeType(VT_BOOL)) && value.get().boolVal != VARIANT_FALSE;
}

void CImagesFromDiskDlg::SetRowTicked(int row, bool ticked)
{
    m_grid->SetItemValue(row, 0, oleauto::Variant(ticked));
    m_grid->RedrawCell(row, 0);
}

QColor CImagesFromDiskDlg::GetRowTextColour(int row) const
{
    CGridCtrl::ItemInfo item;
    item.row = row;
    item.column = 1;
    item.mask = CGridCtrl::ItemMask::FgColour;
    return m_grid->GetItem(item) ? item.fgColour : QColor();
}

void CImagesFromDiskDlg::OnGridNotify(int code, int row, int column)
{
    // During a run the ticks are left alone: Start has copied the ticked paths by then, so a
    // change would no longer reach the worker.
    if (IsRunning() || row < 0 || row >= GetRowCount())
        return;
    if ((code == NM_CLICK && column == 0) || (code == NM_DBLCLK && column == 1))
        SetRowTicked(row, !IsRowTicked(row));
}

void CImagesFromDiskDlg::OnAddFolder()
{
    QString folder;
    if (BrowseForFolderEx(this, folder, GetDiskImportSettings().Path, LoadStringResource(IDS_IMPORT_IMAGES_PATH)))
        AddFolderTree(folder);
}

void CImagesFromDiskDlg::OnAddMask()
{
    CImagesFromDiskMaskedDlg mask(this);
    // The mask itself is not handed over here: the dialog's OK writes it to the disk import
    // settings, and AddMaskedFiles reads it from there.
    if (mask.DoModal() == QDialog::Accepted)
        AddMaskedFiles();
}

void CImagesFromDiskDlg::OnAddSelected()
{
    QFileDialog dialog(this, LoadStringResource(IDS_IMPORT_IMAGES_SELECTED), GetDiskImportSettings().Path);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({LoadStringResource(IDS_BITMAP_FILES) + QStringLiteral(" (*.bmp *.png *.jpg *.tif)"),
                           LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*)")});
    if (const std::optional<QStringList> chosen = PresentFileChoice(dialog))
        AddSelectedFiles(*chosen);
}
