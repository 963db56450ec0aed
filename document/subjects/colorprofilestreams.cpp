/*
 * Moves colour profiles in pieces between files, sources, writers and sinks. StoreColorProfileFile
 * wraps an opened file in a source and passes it to the store callback, which pulls the bytes by
 * calling Read until it reports 0. CopyColorProfile is such a pulling loop, and
 * HandColorProfileOut pushes bytes already in memory.
 */
#include "document/subjects/colorprofilestreams.h"

#include "document/documentlog.h"
#include "foundation/graphics/colorprofilepath.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

ColorProfileFileSource::ColorProfileFileSource(QFile& file)
    : m_file(file)
    , m_size(file.size())
{
}

bool ColorProfileFileSource::Read(char* buffer, std::uint32_t capacity, std::uint32_t& read)
{
    // With 600000 bytes and a capacity of 262144, successive full reads give 262144, 262144 and
    // 75712, then 0 for the end.
    const qint64 wanted = std::min<qint64>(capacity, m_size - m_done);
    read = 0;
    if (wanted <= 0)
        return true;
    const qint64 got = m_file.read(buffer, wanted);
    if (got < 0) {
        qCWarning(lcDocument) << "cannot read the colour profile" << m_file.fileName() << m_file.errorString();
        return false;
    }
    // Counts what arrived, not what was wanted, so a short read is made up by the next call.
    m_done += got;
    read = static_cast<std::uint32_t>(got);
    return true;
}

bool StoreColorProfileFile(const QString& text, const std::function<bool(ColorProfileStreamIn&)>& store)
{
    QString path;
    if (!ResolveColorProfilePath(text, path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDocument) << "cannot open the colour profile" << path << file.errorString();
        return false;
    }
    ColorProfileFileSource source(file);
    // The source refers to the local file, so store must finish with it before returning.
    return store(source);
}

qint64 CopyColorProfile(ColorProfileStreamIn& source, const std::function<void(const char*, std::uint32_t)>& write)
{
    std::vector<char> buffer(kColorProfileChunkSize);
    qint64 total = 0;
    for (;;) {
        std::uint32_t read = 0;
        // Pieces read earlier have already gone to write, so after -1 the receiver holds an
        // incomplete profile.
        if (!source.Read(buffer.data(), kColorProfileChunkSize, read))
            return -1;
        if (read == 0)
            return total;
        write(buffer.data(), read);
        total += read;
    }
}

bool HandColorProfileOut(const QByteArray& bytes, ColorProfileStreamOut& sink)
{
    // Empty bytes make no Write call and still answer true.
    for (qsizetype offset = 0; offset < bytes.size(); offset += kColorProfileChunkSize) {
        const auto size
            = static_cast<std::uint32_t>(std::min<qsizetype>(kColorProfileChunkSize, bytes.size() - offset));
        if (!sink.Write(bytes.constData() + offset, size))
            return false;
    }
    return true;
}
