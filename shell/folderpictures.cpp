/*
 * Cuts one cell per index out of a horizontal strip bitmap and makes its light green background
 * transparent; index 2, for example, starts at x = 32.
 */
#include "shell/folderpictures.h"

#include "resources/bitmapresource.h"
#include "shell/shelllog.h"

#include <QBitmap>
#include <QPixmap>

namespace {

constexpr QRgb kBackground = qRgb(204, 255, 204);

QPixmap Cell(const QPixmap& strip, int index)
{
    QPixmap picture = strip.copy(QRect(QPoint(index * kFolderPictureSize.width(), 0), kFolderPictureSize));
    picture.setMask(picture.createMaskFromColor(QColor(kBackground), Qt::MaskInColor));
    return picture;
}

} // namespace

QIcon FolderPicture(int normal, int selected)
{
    // Loaded once, on the first call, and a failed load is not tried again. As a QPixmap it needs
    // the GUI application to exist by then.
    static const QPixmap strip(BitmapResourcePath(IDB_FOLDERS));
    if (strip.isNull()) {
        qCWarning(lcShell) << "the folder pictures are missing from the resources";
        return QIcon();
    }
    QIcon icon(Cell(strip, normal));
    icon.addPixmap(Cell(strip, selected), QIcon::Selected);
    return icon;
}

QIcon FolderPicture(int index)
{
    return FolderPicture(index, index);
}
