#include "print/cutter/scrcutter.h"

#include "codepage/codepage.h"
#include "document/details/fieldtemplate.h"
#include "foundation/errors/errorbox.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"
#include "print/cutter/cutterlog.h"
#include "print/cutter/scrcutterheaderpage.h"
#include "print/cutter/scrcuttersettings.h"
#include "print/cutter/scrcuttersetupdlg.h"

#include <QFile>

#include <ios>

namespace {

const QString kName = QStringLiteral("SCR");
// What the cutter takes of one envelope line.
constexpr int kEnvelopeLineLength = 80;

[[noreturn]] void ThrowFileFailure(const QFile& file)
{
    throw std::ios_base::failure(codepage::ToAnsi(file.errorString()));
}

// The settings load once the name is known, before the members that read them.
std::uint32_t LoadedBatchNext()
{
    LoadScrCutterSettings(kName);
    return TheScrCutterSettings().batchNext;
}

} // namespace

// A new cutter's header page, before any batch or parameter text, shows the number the next
// batch will take.
CSCRCutter::CSCRCutter()
    : m_batchNumber(LoadedBatchNext())
{
}

CSCRCutter::~CSCRCutter()
{
    SaveScrCutterSettings(kName);
}

QString CSCRCutter::GetName() const
{
    return kName;
}

bool CSCRCutter::Setup(QWidget* parent)
{
    CSCRCutterSetupDlg dialog(parent);
    dialog.DoModal();
    return true;
}

float CSCRCutter::GetStripWidth() const
{
    return kStripWidth;
}

bool CSCRCutter::IsOtherSide() const
{
    return TheScrCutterSettings().otherSide;
}

CPage* CSCRCutter::CreateHeaderPage(float width)
{
    // Made before the old one goes, so that a failing engine leaves the batch as it was.
    auto page = std::make_unique<CHeaderPage>(width, m_batchNumber);
    m_headerPage = std::move(page);
    return m_headerPage.get();
}

bool CSCRCutter::UsesPageFileText() const
{
    return false;
}

bool CSCRCutter::BeginBatch(std::uint32_t, bool inMemory)
{
    ScrCutterSettings& settings = TheScrCutterSettings();
    m_batchNumber = settings.batchNext;
    // Counted in 64 bits, so that a hand-set number at the top of the range still wraps to
    // the start of the cycle.
    const std::uint64_t following = std::uint64_t(m_batchNumber) + 1;
    settings.batchNext = following > settings.batchTo ? settings.batchFrom : std::uint32_t(following);

    std::unique_ptr<QFile> file;
    std::unique_ptr<QString> memoryText;
    if (inMemory) {
        memoryText = std::make_unique<QString>();
    } else {
        const QString path = AddTrailingBackslash(settings.path) + QStringLiteral("%1.TXT").arg(m_batchNumber);
        if (!CreateFolderPath(settings.path)) {
            qCWarning(lcCutter, "The cutter's batch folder \"%s\" cannot be made", qUtf8Printable(settings.path));
            return false;
        }
        try {
            file = std::make_unique<QFile>(LocalFilePath(path));
            if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
                ThrowFileFailure(*file);
        } catch (...) {
            ReportCurrentException();
            return false;
        }
        m_batchPath = path;
    }
    m_batchFile = std::move(file);
    m_memoryText = std::move(memoryText);
    m_envelopeCount = 0;
    m_pageIndex = -1;
    m_envelopePages = 0;
    return true;
}

bool CSCRCutter::EndBatch(bool ok)
{
    bool result = ok;
    if (m_batchFile) {
        result = result && m_batchFile->flush();
        m_batchFile->close();
        if (m_batchFile->error() != QFileDevice::NoError || !result) {
            if (m_batchFile->error() != QFileDevice::NoError)
                qCWarning(lcCutter, "The cutter's batch file \"%s\" failed: %s", qUtf8Printable(m_batchPath),
                    qUtf8Printable(m_batchFile->errorString()));
            if (!m_batchFile->remove())
                qCWarning(lcCutter, "The cutter's failed batch file \"%s\" cannot be removed: %s",
                    qUtf8Printable(m_batchPath), qUtf8Printable(m_batchFile->errorString()));
            result = false;
        }
        m_batchFile.reset();
    }
    m_memoryText.reset();
    m_headerPage.reset();
    m_envelopeCount = 0;
    m_pageIndex = -1;
    m_envelopePages = 0;
    return result;
}

bool CSCRCutter::BeginEnvelope(CInfoSource* source)
{
    ++m_envelopeCount;
    m_envelopePages = 0;
    const ScrCutterSettings& settings = TheScrCutterSettings();
    for (std::size_t k = 0; k < m_envelopeLines.size(); ++k) {
        QString line = source ? ExpandFieldTemplate(*source, settings.lines[k]).left(kEnvelopeLineLength) : QString();
        // Commas and tabs separate the batch file's fields.
        line.replace(u',', u'_').replace(u'\t', u'_');
        m_envelopeLines[k] = line;
    }
    return true;
}

bool CSCRCutter::WritePageLine(const QString&, float length, std::int32_t copies)
{
    ++m_pageIndex;
    if (m_pageIndex != 0) {
        const auto hundredths = static_cast<std::int32_t>(length * 100 + 0.5);
        QString line = QStringLiteral("%1,%2,%3,0,1,0,0,0,0,0,0,%4,").arg(m_pageIndex).arg(m_envelopeCount).arg(hundredths).arg(copies);
        // Only an envelope's first page names it.
        const bool firstOfEnvelope = m_envelopePages == 0;
        for (std::size_t k = 0; k < m_envelopeLines.size(); ++k) {
            if (k > 0)
                line += u',';
            if (firstOfEnvelope)
                line += m_envelopeLines[k];
        }
        WriteLine(line);
        ++m_envelopePages;
    }
    if (m_batchFile && (!m_batchFile->flush() || m_batchFile->error() != QFileDevice::NoError))
        ThrowFileFailure(*m_batchFile);
    return true;
}

void CSCRCutter::WriteLine(const QString& line)
{
    const QString ended = line + QStringLiteral("\r\n");
    if (m_memoryText)
        *m_memoryText += ended;
    if (m_batchFile) {
        const std::string bytes = codepage::ToAnsi(ended);
        if (m_batchFile->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            ThrowFileFailure(*m_batchFile);
    }
}

bool CSCRCutter::IsInMemory() const
{
    return m_memoryText != nullptr;
}

QString CSCRCutter::EmptyBatchFolderText() const
{
    if (!TheScrCutterSettings().path.trimmed().isEmpty())
        return QString();
    return QStringLiteral("No folder is set for the cutter's batch files: enter one as \"TXT file path\" in the SCR "
                          "Cutter Setup.");
}

QString CSCRCutter::GetParameters()
{
    const ScrCutterSettings& settings = TheScrCutterSettings();
    m_batchNumber = settings.batchNext;
    QString path = settings.path;
    path.replace(u'=', QStringLiteral("&equals;")).replace(u'|', QStringLiteral("&upright;"));
    // One pass over the pattern: a path that holds "%4" stays as the user typed it.
    return QStringLiteral("other-side=%1|header-width=%2|path=%3|batch=%4")
        .arg(settings.otherSide ? QStringLiteral("1") : QStringLiteral("0"), QString::number(settings.headerWidth, 'g'),
            path, QString::number(m_batchNumber));
}

QString CSCRCutter::GetEnvelopeText() const
{
    QString text = QString::number(m_envelopeCount);
    for (const QString& line : m_envelopeLines)
        text += u'\t' + line;
    return text;
}
