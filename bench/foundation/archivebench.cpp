// Throughput of the record encoding through a growable memory archive: one million records
// of a text and a VARIANT written and read back, as settings and clipboard blobs are built.

#include "foundation/archive/archivememory.h"
#include "oleauto/variant.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

constexpr int kRecords = 1'000'000;

void BM_ArchiveMemoryRecords(benchmark::State& state)
{
    const auto type = static_cast<VARTYPE>(state.range(0));
    VARIANT value;
    VariantInit(&value);
    value.vt = type;
    if (type == VT_BSTR)
        value.bstrVal = SysAllocString(u"Spring 2024");
    else
        value.lVal = 123456;
    const QString text = QStringLiteral("Subject 0012345");

    for (auto _ : state) {
        ArchiveMemory archive;
        for (int i = 0; i < kRecords; ++i) {
            archive.WriteString(text);
            archive.WriteVariant(value);
        }
        archive.Seek(0, Archive::Begin);
        QString textRead;
        VARIANT valueRead;
        VariantInit(&valueRead);
        for (int i = 0; i < kRecords; ++i) {
            archive.ReadString(textRead);
            archive.ReadVariant(valueRead);
        }
        benchmark::DoNotOptimize(textRead);
        VariantClear(&valueRead);
    }
    VariantClear(&value);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArchiveMemoryRecords)
    ->ArgName("vt")
    ->Arg(VT_I4)
    ->Arg(VT_BSTR)
    ->Unit(benchmark::kMillisecond);

} // namespace
