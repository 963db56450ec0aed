/*
 * Checks how a caught exception is turned into a record that can be read later as text and code or
 * published as the thread's COM error information. A table runs one raising function per kind of
 * exception through the same steps: capture inside the handler, read both text forms, then publish
 * over stale information. Two more tests cover an error that brings its own information object and
 * the direct setting of a text.
 */
#include "foundation/errors/capturedexception.h"

#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

IErrorInfo* MakeErrorInfo(const QString& description)
{
    ICreateErrorInfo* created = nullptr;
    CreateErrorInfo(&created);
    created->SetDescription(description);
    IErrorInfo* info = nullptr;
    // The query adds its own reference, so releasing the creating side leaves the caller owning
    // exactly one, which it must release.
    created->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
    created->Release();
    return info;
}

// The description of the thread's error information, which is taken; null when none.
std::optional<std::string> TakeThreadDescription()
{
    IErrorInfo* info = nullptr;
    // With nothing set, GetErrorInfo returns S_FALSE, which is a success code, so the test
    // compares with S_OK instead of using FAILED.
    if (GetErrorInfo(0, &info) != S_OK)
        return std::nullopt;
    QString text;
    info->GetDescription(&text);
    info->Release();
    return text.toStdString();
}

struct CaptureCase {
    const char* name;
    std::function<void()> raise;
    const char* text;
    HRESULT hr;
    std::optional<std::string> published; // the thread's error information afterwards
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class Capture : public ::testing::TestWithParam<CaptureCase> {
protected:
    // The error information belongs to the thread, not to the test, so it is cleared to keep it
    // from reaching the next one.
    void TearDown() override { SetErrorInfo(0, nullptr); }
};

TEST_P(Capture, KeepsTextAndCodeAndPublishesTheErrorInformation)
{
    CapturedException record;
    try {
        GetParam().raise();
    } catch (...) {
        // Must run inside the handler, where the exception is current; the record is read after
        // the handler has ended.
        CaptureCurrentException(record);
    }
    QString text;
    EXPECT_EQ(record.GetQtText(text), GetParam().hr);
    EXPECT_EQ(text.toStdString(), GetParam().text);
    std::u16string wide;
    EXPECT_EQ(record.GetText(wide), GetParam().hr);
    EXPECT_EQ(QString::fromStdU16String(wide), text);

    // Whatever the thread held before is replaced or cleared.
    IErrorInfo* stale = MakeErrorInfo("stale");
    SetErrorInfo(0, stale);
    // The thread keeps a reference of its own, so the local one can go.
    stale->Release();
    EXPECT_EQ(record.ToErrorInfo(), GetParam().hr);
    EXPECT_EQ(TakeThreadDescription(), GetParam().published);
}

// An empty program text is replaced by the general sentence, which is also published. Out of
// memory, a bare COM error and a foreign type still give a text but publish nothing, so the stale
// information must be gone. The single byte E9 of the standard exception must arrive as the letter
// é.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Capture,
    ::testing::Values(
        CaptureCase{"ProgramException", [] { throw CMyException(E_ABORT, "Stopped."); }, "Stopped.", E_ABORT,
                    "Stopped."},
        CaptureCase{"ProgramExceptionWithoutText", [] { throw CMyException(E_ABORT, ""); },
                    "An unexpected error occurred.", E_ABORT, "An unexpected error occurred."},
        CaptureCase{"StandardException", [] { throw std::runtime_error("caf\xE9"); }, "caf\u00E9", E_FAIL,
                    "caf\u00E9"},
        CaptureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, "std::bad_alloc", E_OUTOFMEMORY, std::nullopt},
        CaptureCase{"ComErrorWithoutInfo", [] { throw ComError(E_INVALIDARG); }, "The parameter is incorrect.",
                    E_INVALIDARG, std::nullopt},
        CaptureCase{"Anything", [] { throw 42; }, "An unexpected error occurred.", E_FAIL, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureComError, PublishesTheErrorsOwnInformationAgain)
{
    IErrorInfo* info = MakeErrorInfo("Engine failed");
    CapturedException record;
    try {
        throw ComError(static_cast<HRESULT>(0x80040210), info);
    } catch (...) {
        CaptureCurrentException(record);
    }
    QString text;
    EXPECT_EQ(record.GetQtText(text), static_cast<HRESULT>(0x80040210));
    EXPECT_EQ(text, "Engine failed");
    EXPECT_EQ(record.ToErrorInfo(), static_cast<HRESULT>(0x80040210));
    IErrorInfo* published = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &published), S_OK);
    // The very same object is expected, not a copy with equal text. The local reference is held
    // until the end, so the pointer stays valid for this comparison.
    EXPECT_EQ(published, info);
    published->Release();
    info->Release();
}

TEST(ErrorInfoText, BecomesTheThreadsErrorInformation)
{
    // The code comes back unchanged, so a caller can set the text and return in one statement.
    EXPECT_EQ(SetErrorInfoText(E_FILE_INVALID, "Not a job file."), E_FILE_INVALID);
    EXPECT_EQ(TakeThreadDescription(), "Not a job file.");
}

} // namespace
