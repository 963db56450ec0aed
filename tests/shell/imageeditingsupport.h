#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// What the tests of image editing share: engine images, and a stand-in editor (a shell script)
// that writes down the arguments it gets and copies a replacement over each file.
namespace editingtest {

// A new engine image holding picture; fails the test when it cannot be made.
ComPtr<qyvImage::IImage> ImageOf(const QImage& picture);
// The picture an engine image holds.
QImage PictureOf(qyvImage::IImage* image);
// A picture of one colour.
QImage Filled(int width, int height, QRgb colour);

class FakeEditor {
public:
    // rewrite: the editor copies the replacement over each file; otherwise it leaves them.
    explicit FakeEditor(bool rewrite);

    QString Program() const { return m_folder.filePath(QStringLiteral("editor.sh")); }
    // The folder the test keeps its own files in.
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }
    // Writes the replacement the editor copies (a BMP, so that equal sizes give equal bytes).
    void SetReplacement(const QImage& picture) const;
    // Whether the editor has finished; runs events while waiting for it.
    bool WaitUntilDone() const;
    // The arguments, one a line, and for each whether its file existed when the editor ran.
    QStringList Arguments() const;
    QStringList Existed() const;

private:
    QTemporaryDir m_folder;
};

// Clicks "Continue" of the wait window over parent once ready() says so.
void ContinueWhen(QWidget* parent, std::function<bool()> ready);

} // namespace editingtest
