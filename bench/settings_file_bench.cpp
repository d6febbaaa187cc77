// Reading a settings file of many sections, and a mixed-encoding file.
//
// BM_ParseSections parses a file of N sections (10,000 to 40,000, three keys
// each) and looks one key up in every section, as a load that knows its
// sections does. The time per section must not grow with N: the fitted
// complexity is O(N), and "x_10000" is the time of this N over that of
// 10,000 sections measured in the same run (a quadratic section look-up
// made 40,000 take sixteen times 10,000, 2-4 s). BM_HotList is the same for
// a hot list of 100,000 sections, as another file manager writes it.
//
// BM_DecodeUtf8 and BM_DecodeMixed decode 20,000 lines of UTF-8, the second
// with one line in a hundred in GBK (read line by line in the code page).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <ctime>
#include <string>

#include "core/encoding.h"
#include "core/ini.h"
#include "core/text.h"

namespace pathorama {
namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::u16string SectionsText(int64_t sections) {
  std::u16string text;
  for (int64_t i = 0; i < sections; ++i) {
    const std::u16string n = core::IntToText(i);
    text += u"[项目" + n + u"]\r\nmenu1=报告 " + n + u"\r\npath1=D:\\工作\\" + n +
            u"\r\nicon=0\r\n";
  }
  return text;
}

// Parses and looks a key up in every section.
void ParseAndRead(const std::u16string& text, int64_t sections) {
  core::IniDocument doc = core::IniDocument::Parse(text);
  for (int64_t i = 0; i < sections; ++i)
    benchmark::DoNotOptimize(doc.Read(u"项目" + core::IntToText(i), u"path1"));
}

// Processor seconds of one ParseAndRead of 10,000 sections, the base of
// the ratio.
double BaseSeconds() {
  static const double seconds = [] {
    const std::u16string text = SectionsText(10000);
    constexpr int kRuns = 10;
    ParseAndRead(text, 10000);  // warm up
    const double start = CpuSeconds();
    for (int i = 0; i < kRuns; ++i) ParseAndRead(text, 10000);
    return (CpuSeconds() - start) / kRuns;
  }();
  return seconds;
}

void BM_ParseSections(benchmark::State& state) {
  const int64_t sections = state.range(0);
  const std::u16string text = SectionsText(sections);
  const double base = BaseSeconds();
  const double start = CpuSeconds();
  for (auto _ : state) ParseAndRead(text, sections);
  const double perRun = (CpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["x_10000"] = perRun / base;
  state.counters["us_per_section"] = perRun * 1e6 / static_cast<double>(sections);
  state.SetComplexityN(sections);
}
BENCHMARK(BM_ParseSections)->RangeMultiplier(2)->Range(10000, 40000)->Complexity()->Unit(benchmark::kMillisecond);

// The parse alone, for comparison.
void BM_ParseOnly(benchmark::State& state) {
  const std::u16string text = SectionsText(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(core::IniDocument::Parse(text).Sections().data());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseOnly)->RangeMultiplier(2)->Range(10000, 40000)->Complexity()->Unit(benchmark::kMillisecond);

// A hot list: its folders in [DirMenu], and a section per something else.
void BM_HotList(benchmark::State& state) {
  std::u16string text = u"[DirMenu]\r\n";
  for (int i = 1; i <= 1000; ++i)
    text += u"menu" + core::IntToText(i) + u"=F" + core::IntToText(i) + u"\r\ncmd" +
            core::IntToText(i) + u"=cd D:\\F" + core::IntToText(i) + u"\r\n";
  for (int i = 0; i < 100000; ++i)
    text += u"[Plugin" + core::IntToText(i) + u"]\r\nWidth=" + core::IntToText(i) + u"\r\n";
  for (auto _ : state) {
    core::IniDocument doc = core::IniDocument::Parse(text);
    benchmark::DoNotOptimize(doc.FindSection(u"DirMenu"));
  }
}
BENCHMARK(BM_HotList)->Unit(benchmark::kMillisecond);

std::string Lines(int every) {
  std::string bytes = "[PathMenu]\r\n";
  for (int i = 1; i <= 20000; ++i) {
    const std::string n = std::to_string(i);
    if (every && i % every == 0)
      bytes += "path" + n + "=D:\\\xB1\xA8\xB8\xE6 " + n + "\r\n";  // "报告" in GBK
    else
      bytes += "path" + n + "=D:\\\xE6\x8A\xA5\xE5\x91\x8A " + n + "\r\n";
  }
  return bytes;
}

void Decode(benchmark::State& state, const std::string& bytes) {
  if (core::DetectTextEncoding(bytes) != core::TextEncoding::Utf8) state.SkipWithError("not UTF-8");
  for (auto _ : state) benchmark::DoNotOptimize(core::DecodeText(bytes, core::TextEncoding::Utf8, 936));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
void BM_DecodeUtf8(benchmark::State& state) { Decode(state, Lines(0)); }
BENCHMARK(BM_DecodeUtf8)->Unit(benchmark::kMicrosecond);
void BM_DecodeMixed(benchmark::State& state) { Decode(state, Lines(100)); }
BENCHMARK(BM_DecodeMixed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pathorama

int main(int argc, char** argv) {
  // Kept mapped, as in a resident program: the megabytes of text and lines
  // are not handed back to the system and faulted in again at every run
  // (see jumplist_bench.cpp).
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
