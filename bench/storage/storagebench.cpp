// Throughput of compound files: 1 GB written and read back in streams of 1 MB, beside a
// plain write and read of the same bytes to a file, which is what the disk allows. Then a
// transacted save of 64 streams of 1 MB and of 10,000 streams of 1 KB, each beside plain
// writes of the same bytes and one fdatasync: the cost of the commit's safety.

#include "storage/comptr.h"
#include "storage/storage.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kStreamSize = std::size_t{1} << 20;
constexpr int kStreamCount = 1024;
constexpr DWORD kElementWrite = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kElementRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kTransactedCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;

std::u16string U16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

std::vector<char> Chunk(std::size_t size = kStreamSize)
{
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + i / 4096);
    return bytes;
}

std::u16string StreamName(int i)
{
    return U16(QString("stream %1").arg(i, 4, 10, QChar('0')));
}

// streamCount streams of streamSize bytes, written into a new file and committed.
bool WriteCompoundFile(const std::u16string& path, DWORD mode, std::size_t streamSize = kStreamSize,
                       int streamCount = kStreamCount)
{
    const std::vector<char> chunk = Chunk(streamSize);
    ComPtr<IStorage> root;
    if (FAILED(StgCreateDocfile(path.c_str(), mode, root.ReleaseAndGetAddressOf())))
        return false;
    for (int i = 0; i < streamCount; ++i) {
        ComPtr<IStream> stream;
        ULONG written = 0;
        if (FAILED(root->CreateStream(StreamName(i).c_str(), kElementWrite, stream.ReleaseAndGetAddressOf()))
            || FAILED(stream->Write(chunk.data(), static_cast<ULONG>(chunk.size()), &written)))
            return false;
    }
    return SUCCEEDED(root->Commit(STGC_DEFAULT));
}

void SetThroughput(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kStreamSize) * kStreamCount);
}

void BM_CompoundFileWrite(benchmark::State& state)
{
    QTemporaryDir temp;
    const std::u16string path = U16(temp.filePath("bench.qzh"));
    const DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | (state.range(0) ? STGM_TRANSACTED : 0);
    for (auto _ : state) {
        if (!WriteCompoundFile(path, mode))
            state.SkipWithError("writing the compound file failed");
    }
    SetThroughput(state);
}
BENCHMARK(BM_CompoundFileWrite)->ArgName("transacted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompoundFileRead(benchmark::State& state)
{
    QTemporaryDir temp;
    const std::u16string path = U16(temp.filePath("bench.qzh"));
    if (!WriteCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE))
        state.SkipWithError("writing the compound file failed");
    std::vector<char> chunk(kStreamSize);
    for (auto _ : state) {
        ComPtr<IStorage> root;
        if (FAILED(StgOpenStorage(path.c_str(), STGM_SHARE_DENY_WRITE, root.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("opening the compound file failed");
            break;
        }
        for (int i = 0; i < kStreamCount; ++i) {
            ComPtr<IStream> stream;
            ULONG read = 0;
            if (FAILED(root->OpenStream(StreamName(i).c_str(), kElementRead, stream.ReleaseAndGetAddressOf()))
                || FAILED(stream->Read(chunk.data(), static_cast<ULONG>(chunk.size()), &read)) || read != kStreamSize)
                state.SkipWithError("reading a stream failed");
        }
        benchmark::DoNotOptimize(chunk.data());
    }
    SetThroughput(state);
}
BENCHMARK(BM_CompoundFileRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// streamCount pieces of streamSize bytes as plain writes to a file, made durable with one
// fdatasync: what the disk allows.
bool WritePlain(const QByteArray& path, std::size_t streamSize, int streamCount)
{
    const std::vector<char> chunk = Chunk(streamSize);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    for (int i = 0; i < streamCount && ok; ++i)
        ok = ::write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
    ok = ok && ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void BM_PlainFileWrite(benchmark::State& state)
{
    QTemporaryDir temp;
    const QByteArray path = QFile::encodeName(temp.filePath("bench.bin"));
    for (auto _ : state) {
        if (!WritePlain(path, kStreamSize, kStreamCount))
            state.SkipWithError("writing the plain file failed");
    }
    SetThroughput(state);
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFileRead(benchmark::State& state)
{
    QTemporaryDir temp;
    const QByteArray path = QFile::encodeName(temp.filePath("bench.bin"));
    if (!WritePlain(path, kStreamSize, kStreamCount))
        state.SkipWithError("writing the plain file failed");
    std::vector<char> chunk(kStreamSize);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        for (int i = 0; i < kStreamCount; ++i) {
            if (::read(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size()))
                state.SkipWithError("reading the plain file failed");
        }
        ::close(fd);
        benchmark::DoNotOptimize(chunk.data());
    }
    SetThroughput(state);
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0): stream size, range(1): stream count, range(2): 1 for the compound file, 0 for
// the plain file. Both run in one program, so that they meet the same disk and cache, and
// both replace the file of the iteration before, so that both free its blocks: the plain
// file by cutting it in place, the compound file by making a new file beside it and renaming
// it over it at the commit, which adds the rename and one sync of the folder.
void BM_TransactedSave(benchmark::State& state)
{
    QTemporaryDir temp;
    const QString path = temp.filePath("bench.qzh");
    const auto size = static_cast<std::size_t>(state.range(0));
    const auto count = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const bool ok = state.range(2) ? WriteCompoundFile(U16(path), kTransactedCreate, size, count)
                                       : WritePlain(QFile::encodeName(path), size, count);
        if (!ok)
            state.SkipWithError("writing failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size) * count);
}
BENCHMARK(BM_TransactedSave)
    ->ArgNames({"size", "streams", "compound"})
    ->Args({1 << 20, 64, 0})
    ->Args({1 << 20, 64, 1})
    ->Args({1 << 10, 10000, 0})
    ->Args({1 << 10, 10000, 1})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
