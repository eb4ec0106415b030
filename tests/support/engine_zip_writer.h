/*
 * Builds a zip archive in memory and can write it to disk. For each file MakeZip appends a local
 * header and the data to one buffer and the matching directory record to a second, then joins the
 * two and closes with the end record. Nothing checks a declared size against the data, which lets
 * a test produce a mismatch.
 */
#pragma once
// Small zip archives for tests: stored or deflated entries, with the declared size of an entry
// overridable so a test can make an archive that lies about its contents.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fp::test {

struct ZipFileSpec {
  std::string name;
  std::string data;
  bool deflate = false;
  // Replaces the uncompressed size in both the local header and the directory record; the CRC and
  // packed size still describe the real data.
  std::optional<uint32_t> declaredSize;  // written instead of the real size
};

inline std::string RawDeflate(const std::string& in) {
  z_stream z{};
  // Negative window bits give a raw stream without zlib's header and trailer, as zip entries
  // require.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // deflateBound reserves the worst case, so a single Z_FINISH call can complete the stream; the
  // excess is trimmed afterwards.
  std::string out(deflateBound(&z, in.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline std::string MakeZip(const std::vector<ZipFileSpec>& files) {
  std::string out, central;
  auto u16 = [](std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
  };
  // Low half first, making the value little-endian: 0x04034b50 becomes the bytes 50 4b 03 04.
  auto u32 = [&](std::string& s, uint32_t v) {
    u16(s, v & 0xffff);
    u16(s, v >> 16);
  };
  for (const ZipFileSpec& f : files) {
    const std::string packed = f.deflate ? RawDeflate(f.data) : f.data;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(f.data.data()), static_cast<uInt>(f.data.size())));
    const uint32_t size = f.declaredSize ? *f.declaredSize : static_cast<uint32_t>(f.data.size());
    // Taken before the local header is appended, because the directory record must point at that
    // header's start. A stored first entry "a" holding "hi" takes 30 + 1 + 2 bytes, so the second
    // entry's offset is 33.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    u32(out, 0x04034b50);
    u16(out, 20);
    u16(out, 0);
    u16(out, f.deflate ? 8 : 0);
    u16(out, 0);
    u16(out, 0x21);
    u32(out, crc);
    u32(out, static_cast<uint32_t>(packed.size()));
    u32(out, size);
    u16(out, static_cast<uint32_t>(f.name.size()));
    u16(out, 0);
    out += f.name;
    out += packed;
    u32(central, 0x02014b50);
    u16(central, 20);
    u16(central, 20);
    u16(central, 0);
    u16(central, f.deflate ? 8 : 0);
    u16(central, 0);
    u16(central, 0x21);
    u32(central, crc);
    u32(central, static_cast<uint32_t>(packed.size()));
    u32(central, size);
    u16(central, static_cast<uint32_t>(f.name.size()));
    u16(central, 0);
    u16(central, 0);
    u16(central, 0);
    u16(central, 0);
    u32(central, 0);
    u32(central, offset);
    central += f.name;
  }
  // Must be read before `central` is appended, while the buffer's size is still the directory's
  // start.
  const uint32_t cdOffset = static_cast<uint32_t>(out.size());
  out += central;
  u32(out, 0x06054b50);
  u16(out, 0);
  u16(out, 0);
  u16(out, static_cast<uint32_t>(files.size()));
  u16(out, static_cast<uint32_t>(files.size()));
  u32(out, static_cast<uint32_t>(central.size()));
  u32(out, cdOffset);
  u16(out, 0);
  return out;
}

inline void WriteZip(const std::string& path, const std::vector<ZipFileSpec>& files) {
  std::ofstream(path, std::ios::binary) << MakeZip(files);
}

}  // namespace fp::test
