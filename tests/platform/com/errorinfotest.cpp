#include "com/errorinfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

namespace {

constexpr GUID kSomeInterface = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

// A new error information object, as a component makes one to describe its failure.
IErrorInfo* MakeErrorInfo(const QString& description, const QString& source = QString())
{
    ICreateErrorInfo* created = nullptr;
    EXPECT_EQ(CreateErrorInfo(&created), S_OK);
    created->SetDescription(description);
    created->SetSource(source);
    created->SetGUID(kSomeInterface);
    IErrorInfo* info = nullptr;
    EXPECT_EQ(created->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
    created->Release();
    return info;
}

class ThreadErrorInfo : public ::testing::Test {
protected:
    void TearDown() override { SetErrorInfo(0, nullptr); }
};

TEST_F(ThreadErrorInfo, AnObjectReadsBackWhatWasSet)
{
    IErrorInfo* info = MakeErrorInfo("Disk full", "Vellacord.Engine");
    QString text;
    EXPECT_EQ(info->GetDescription(&text), S_OK);
    EXPECT_EQ(text, "Disk full");
    EXPECT_EQ(info->GetSource(&text), S_OK);
    EXPECT_EQ(text, "Vellacord.Engine");
    GUID guid{};
    EXPECT_EQ(info->GetGUID(&guid), S_OK);
    EXPECT_EQ(guid, kSomeInterface);
    void* other = nullptr;
    EXPECT_EQ(info->QueryInterface(IID_IDispatch, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    info->Release();
}

TEST_F(ThreadErrorInfo, GetHandsItOverAndClears)
{
    IErrorInfo* info = MakeErrorInfo("first");
    EXPECT_EQ(SetErrorInfo(0, info), S_OK);
    info->Release(); // the thread keeps its own reference

    IErrorInfo* taken = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
    QString text;
    taken->GetDescription(&text);
    EXPECT_EQ(text, "first");
    taken->Release();

    EXPECT_EQ(GetErrorInfo(0, &taken), S_FALSE);
    EXPECT_EQ(taken, nullptr);
}

TEST_F(ThreadErrorInfo, EachThreadHasItsOwn)
{
    IErrorInfo* info = MakeErrorInfo("main thread");
    SetErrorInfo(0, info);
    info->Release();

    HRESULT otherThread = S_OK;
    std::thread([&] {
        IErrorInfo* seen = nullptr;
        otherThread = GetErrorInfo(0, &seen);
        IErrorInfo* own = MakeErrorInfo("worker");
        SetErrorInfo(0, own); // given back when the thread ends
        own->Release();
    }).join();
    EXPECT_EQ(otherThread, S_FALSE);

    IErrorInfo* taken = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
    QString text;
    taken->GetDescription(&text);
    EXPECT_EQ(text, "main thread");
    taken->Release();
}

struct MessageCase {
    const char* name;
    HRESULT hr;
    const char* text;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class ComErrorMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ComErrorMessage, IsTheStandardTextForTheCode)
{
    EXPECT_EQ(ComError(GetParam().hr).ErrorMessage().toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ComErrorMessage,
    ::testing::Values(MessageCase{"SystemText", E_FAIL, "Unspecified error"},
                      MessageCase{"DispatchRange", static_cast<HRESULT>(0x80040205), "IDispatch error #5"},
                      MessageCase{"DispatchRangeTop", static_cast<HRESULT>(0x8004FFFF), "IDispatch error #65023"},
                      MessageCase{"DispatchBaseIsUnknown", static_cast<HRESULT>(0x80040200),
                                  "Unknown error 0x80040200"},
                      MessageCase{"OtherFacility", static_cast<HRESULT>(0x800A01AD), "Unknown error 0x800A01AD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreadErrorInfo, ThrowComErrorTakesTheThreadsErrorInformation)
{
    IErrorInfo* info = MakeErrorInfo("engine failed");
    SetErrorInfo(0, info);
    try {
        ThrowComError(E_FAIL);
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_FAIL);
        EXPECT_EQ(error.ErrorInfo(), info);
        const ComError copy = error;
        EXPECT_EQ(copy.ErrorInfo(), info);
    }
    IErrorInfo* left = nullptr;
    EXPECT_EQ(GetErrorInfo(0, &left), S_FALSE);
    info->Release();
}

} // namespace
