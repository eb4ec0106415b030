#pragma once
// A small mutation fuzzer shared by the fp_fuzz_* programs: each program hands it seed inputs
// (written by the project's own writers) and a function that reads one input the way the game
// does. Every run mutates a seed (bit flips, special bytes, inserted dictionary tokens, deleted,
// duplicated and spliced ranges) and reads the result; a crash, a sanitizer report or an
// exception the reader does not document ends the program, and the input that caused it is
// written to "<program>-crash.bin" for replay.
//
//   fp_fuzz_json --seconds 20 [--seed N]   mutate for 20 seconds
//   fp_fuzz_json input.bin ...             read the given inputs once each
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fp::fuzz {

using Bytes = std::vector<uint8_t>;

inline Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct Target {
  std::string name;
  std::vector<Bytes> seeds;
  std::vector<std::string> dictionary;  // tokens worth inserting (brackets, keywords, numbers)
  size_t maxSize = 1 << 20;
  std::function<void(std::span<const uint8_t>)> read;
};

namespace detail {

inline const Bytes* current = nullptr;
inline std::string crashFile;

inline void SaveCurrent() {
  if (!current || crashFile.empty()) return;
  if (FILE* f = std::fopen(crashFile.c_str(), "wb")) {
    std::fwrite(current->data(), 1, current->size(), f);
    std::fclose(f);
    std::fprintf(stderr, "fuzz: the failing input was written to %s\n", crashFile.c_str());
  }
}

inline void Mutate(Bytes& b, const Target& t, std::mt19937_64& rng) {
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
  int rounds = 1 + static_cast<int>(rng() % 8);
  for (int r = 0; r < rounds; ++r) {
    switch (rng() % 8) {
      case 0:
        if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1: {
        static const uint8_t special[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFE, '"', '<', '>', '[', ']', '{', '}', ':', ','};
        if (!b.empty()) b[pick(b.size())] = special[pick(sizeof special)];
        break;
      }
      case 2:
        if (!b.empty()) b[pick(b.size())] = static_cast<uint8_t>(rng());
        break;
      case 3: {  // delete a range
        if (b.empty()) break;
        size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(64, b.size() - at));
        b.erase(b.begin() + static_cast<ptrdiff_t>(at), b.begin() + static_cast<ptrdiff_t>(at + n));
        break;
      }
      case 4: {  // duplicate a range, a few times (deep nesting, long runs)
        if (b.empty()) break;
        size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(32, b.size() - at));
        Bytes piece(b.begin() + static_cast<ptrdiff_t>(at), b.begin() + static_cast<ptrdiff_t>(at + n));
        int copies = 1 + static_cast<int>(rng() % ((rng() % 8 == 0) ? 2000 : 4));
        for (int c = 0; c < copies && b.size() + piece.size() <= t.maxSize; ++c)
          b.insert(b.begin() + static_cast<ptrdiff_t>(at), piece.begin(), piece.end());
        break;
      }
      case 5:
        if (!t.dictionary.empty()) {
          const std::string& token = t.dictionary[pick(t.dictionary.size())];
          b.insert(b.begin() + static_cast<ptrdiff_t>(pick(b.size() + 1)), token.begin(), token.end());
        }
        break;
      case 6: {  // splice in part of another seed
        const Bytes& other = t.seeds[pick(t.seeds.size())];
        if (other.empty()) break;
        size_t from = pick(other.size()), n = 1 + pick(other.size() - from);
        b.insert(b.begin() + static_cast<ptrdiff_t>(pick(b.size() + 1)), other.begin() + static_cast<ptrdiff_t>(from),
                 other.begin() + static_cast<ptrdiff_t>(from + n));
        break;
      }
      default:  // cut the end
        if (!b.empty()) b.resize(pick(b.size()));
        break;
    }
  }
  if (b.size() > t.maxSize) b.resize(t.maxSize);
}

}  // namespace detail

inline int Run(int argc, char** argv, Target target) {
  double seconds = 10;
  uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else files.push_back(a);
  }
  detail::crashFile = target.name + "-crash.bin";
  std::set_terminate([] {
    detail::SaveCurrent();
    std::abort();
  });
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(detail::SaveCurrent);
#endif
  if (!files.empty()) {
    for (const std::string& f : files) {
      std::ifstream in(f, std::ios::binary);
      Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      detail::current = &b;
      target.read(b);
      std::printf("%s: %s read\n", target.name.c_str(), f.c_str());
    }
    return 0;
  }
  std::mt19937_64 rng(seed);
  for (const Bytes& s : target.seeds) {  // the seeds themselves must read
    detail::current = &s;
    target.read(s);
  }
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  uint64_t runs = 0;
  Bytes input;
  detail::current = &input;
  while (std::chrono::steady_clock::now() < end) {
    input = target.seeds[static_cast<size_t>(rng() % target.seeds.size())];
    detail::Mutate(input, target, rng);
    target.read(input);
    ++runs;
  }
  std::printf("%s: %llu inputs in %.0f s (seed %llu), no fault\n", target.name.c_str(),
              static_cast<unsigned long long>(runs), seconds, static_cast<unsigned long long>(seed));
  return 0;
}

}  // namespace fp::fuzz
