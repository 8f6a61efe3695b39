// Unscrambling 64 MiB of stored words: the table-driven path the game uses, the
// plain square-and-multiply rule, and memcpy of the same bytes as the ceiling.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "data/archive.h"
#include "data/archive_format.h"

namespace {

constexpr size_t kStoredBytes = size_t{64} << 20;
// 64 MiB at 4 bytes a word gives 16,777,216 words. Unscrambling yields one byte per word, so the
// plain output is 16 MiB.
constexpr size_t kWordCount = kStoredBytes / sizeof(uint32_t);

// Words as a packer writes them: each below the modulus.
const std::vector<uint32_t>& StoredWords() {
  // Built on the first call and then shared by all the benchmarks here. The fixed seed below gives
  // each run the same words.
  static const std::vector<uint32_t> words = [] {
    std::vector<uint32_t> w(kWordCount);
    std::mt19937 random(1);
    // Both bounds of the distribution are inclusive, hence the minus one.
    std::uniform_int_distribution<uint32_t> below(0, pelmora::DefaultArchiveKey().modulus - 1);
    for (uint32_t& word : w) word = below(random);
    return w;
  }();
  return words;
}

void BM_UnscrambleWords(benchmark::State& state) {
  const std::vector<uint32_t>& words = StoredWords();
  std::vector<uint8_t> plain(kWordCount);
  // One word is enough, and it keeps that one-time cost out of the timed loop.
  pelmora::UnscrambleWords(words.data(), plain.data(), 1);  // builds the table
  for (auto _ : state) {
    pelmora::UnscrambleWords(words.data(), plain.data(), kWordCount);
    benchmark::DoNotOptimize(plain.data());
  }
  // Counts the stored bytes read, four for each plain byte written, so that the rate can be
  // compared with memcpy's.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStoredBytes));
}
BENCHMARK(BM_UnscrambleWords)->Unit(benchmark::kMillisecond);

void BM_SquareAndMultiply(benchmark::State& state) {
  const std::vector<uint32_t>& words = StoredWords();
  const pelmora::ArchiveKey key = pelmora::DefaultArchiveKey();
  std::vector<uint8_t> plain(kWordCount);
  for (auto _ : state) {
    // Goes word by word with the key itself and no prepared table, so there is nothing to warm up
    // first.
    for (size_t i = 0; i < kWordCount; ++i) plain[i] = pelmora::UnscrambleWordSlow(words[i], key);
    benchmark::DoNotOptimize(plain.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStoredBytes));
}
BENCHMARK(BM_SquareAndMultiply)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint32_t>& words = StoredWords();
  std::vector<uint32_t> copy(kWordCount);
  for (auto _ : state) {
    std::memcpy(copy.data(), words.data(), kStoredBytes);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStoredBytes));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace
