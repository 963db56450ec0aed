#include "render/documentprofile.h"

#include "document/subjects/colorprofilestreams.h"
#include "document/thedocument.h"

#include <exception>

namespace {

// Keeps an exception of the writer away from the back end, which reads its storage under a
// lock and in the middle of its own bookkeeping; it is raised again after the read.
class DocumentProfileSink final : public ColorProfileStreamOut {
public:
    explicit DocumentProfileSink(const std::function<bool(const char*, std::uint32_t)>& write)
        : m_write(write)
    {
    }
    bool Write(const char* data, std::uint32_t size) override
    {
        try {
            return m_write(data, size);
        } catch (...) {
            m_failure = std::current_exception();
            return false;
        }
    }
    void RaiseFailure() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    const std::function<bool(const char*, std::uint32_t)>& m_write;
    std::exception_ptr m_failure;
};

} // namespace

bool ReadDocumentProfile(CTheDocument& document, std::int32_t imageSet,
    const std::function<bool(const char* data, std::uint32_t size)>& write)
{
    DocumentProfileSink sink(write);
    const bool read = document.ReadImageColorProfile(sink, imageSet);
    sink.RaiseFailure();
    return read;
}
