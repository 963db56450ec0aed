/*
 * Clicks New and accepts within one call; a dialog of another type throws std::bad_cast.
 */
#include "lutseditoranswer.h"

#include "render/luts/lutsdlg.h"

#include <QPushButton>

int AddTableAndAccept(QDialog& dialog)
{
    auto& editor = dynamic_cast<CLUTsDlg&>(dialog);
    editor.NewButton()->click();
    editor.accept();
    return editor.result();
}
