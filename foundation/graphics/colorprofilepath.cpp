/*
 * Sorts colour profile texts into relative, absolute and invalid ones, finds the file a relative
 * one means, and shortens an absolute one for storing. Resolving and shortening both classify a
 * normalised copy first, so that later steps work on "/" whichever separator the text was written
 * with. Resolving then searches every colour folder, while shortening strips just the user's own.
 * The functions keep no state between calls.
 */
#include "foundation/graphics/colorprofilepath.h"

#include "foundation/foundationlog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kProfileFolder = QStringLiteral("color/icc");

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

QString NormalisedSeparators(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!IsSeparator(c))
            result.append(c);
        else if (!result.endsWith(QLatin1Char('/')))
            result.append(QLatin1Char('/'));
    }
    return result;
}

// Needs the text as it was written: normalising first would collapse the two leading separators
// that mark a network path.
ProfilePathKind KindOf(const QString& text, bool& network)
{
    network = false;
    if (text.isEmpty())
        return ProfilePathKind::Relative;
    const QChar first = text.at(0);
    if (first == QLatin1Char(':'))
        return ProfilePathKind::Invalid;
    if (first.isLetter() && text.size() >= 2 && text.at(1) == QLatin1Char(':'))
        return text.size() >= 3 && IsSeparator(text.at(2)) ? ProfilePathKind::Absolute : ProfilePathKind::Invalid;
    if (!IsSeparator(first))
        return ProfilePathKind::Relative;
    if (text.size() >= 2 && IsSeparator(text.at(1))) {
        if (text.size() >= 3 && IsSeparator(text.at(2)))
            return ProfilePathKind::Invalid;
        network = true;
        // The five characters include the separators, so "\\a\b" is the shortest text accepted and
        // "\\ab" is invalid.
        return text.size() >= 5 ? ProfilePathKind::Absolute : ProfilePathKind::Invalid;
    }
    // One separator: a POSIX path from the root when it is a slash and a name follows.
    return first == QLatin1Char('/') && text.size() >= 2 ? ProfilePathKind::Absolute : ProfilePathKind::Invalid;
}

// Compares whole steps, so "a..b" passes, while "x\..\y" splits into "x", ".." and "y" and is
// caught.
bool HasParentStep(const QString& text)
{
    const QStringList steps = NormalisedSeparators(text).split(QLatin1Char('/'));
    return steps.contains(QStringLiteral(".."));
}

} // namespace

QStringList GetColorFolderPaths()
{
    QStringList folders;
    for (const QString& dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(dataFolder).filePath(kProfileFolder));
    return folders;
}

ProfilePathKind ClassifyProfilePath(QString& text, bool normalise, bool trim)
{
    // Must come before KindOf, which would take a device path for a network path and let its
    // backslashes be rewritten.
    if (text.size() >= 4 && IsSeparator(text.at(0)) && IsSeparator(text.at(1)) && text.at(2) == QLatin1Char('?')
        && IsSeparator(text.at(3)))
        return ProfilePathKind::Absolute;
    bool network = false;
    const ProfilePathKind kind = KindOf(text, network);
    if (kind == ProfilePathKind::Invalid)
        return kind;
    if (normalise) {
        text = NormalisedSeparators(text);
        // Collapsing has turned "\\srv\share" into "/srv/share"; this puts the second leading
        // separator back.
        if (network)
            text.prepend(QLatin1Char('/'));
    }
    if (trim) {
        while (!text.isEmpty() && IsSeparator(text.back()))
            text.chop(1);
    }
    return kind;
}

QString GetColorDirectoryPath()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty()) {
        qCWarning(lcFoundation) << "the user has no data folder for colour profiles";
        return {};
    }
    return QDir(dataFolder).filePath(kProfileFolder);
}

bool ResolveColorProfilePath(const QString& text, QString& path)
{
    path.clear();
    QString normal = text;
    const ProfilePathKind kind = ClassifyProfilePath(normal, true, false);
    if (kind == ProfilePathKind::Absolute) {
        // The text goes back as it was written, not as the normalised copy, and the file is not
        // looked for.
        path = text;
        return true;
    }
    if (kind == ProfilePathKind::Invalid || normal.isEmpty() || HasParentStep(normal)) {
        qCWarning(lcFoundation) << "refused colour profile name" << text;
        return false;
    }
    for (const QString& folder : GetColorFolderPaths()) {
        const QString candidate = QDir(folder).filePath(normal);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            return true;
        }
    }
    qCWarning(lcFoundation) << "no colour profile folder holds" << text;
    return false;
}

bool MakeColorProfilePathRelative(QString& text)
{
    QString normal = text;
    const ProfilePathKind kind = ClassifyProfilePath(normal, true, true);
    if (kind == ProfilePathKind::Invalid) {
        qCWarning(lcFoundation) << "invalid colour profile path" << text;
        return false;
    }
    if (kind == ProfilePathKind::Relative)
        return true;
    QString folder = GetColorDirectoryPath();
    // The folder gets the same treatment as the text, so that the prefix test compares like with
    // like.
    ClassifyProfilePath(folder, true, true);
    const QString prefix = folder + QLatin1Char('/');
    // An empty folder would make the prefix "/" and strip the root from a POSIX path, hence the
    // first test. The separator that ends the prefix keeps a neighbour such as "color/icc2" from
    // matching.
    text = !folder.isEmpty() && normal.startsWith(prefix, Qt::CaseInsensitive) ? normal.mid(prefix.size()) : normal;
    return true;
}
