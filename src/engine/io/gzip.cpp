/*
 * Compresses and inflates gzip data held in memory, using zlib. Both directions run the same kind
 * of loop: feed a slice of input when zlib has used up the last one, let it fill a fixed buffer,
 * then append what it produced to the result. Inflating also accepts several members back to back
 * and enforces an output limit.
 */
#include "engine/io/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "engine/io/io_error.h"

namespace fp {
namespace {

constexpr int GZIP_WINDOW = 15 + 16;  // zlib's window bits plus 16: gzip header and trailer
constexpr size_t CHUNK = 64 * 1024;

}  // namespace

std::vector<uint8_t> GZip::Compress(std::span<const uint8_t> data, int level) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw IoError("GZip compress: cannot start the compressor (level " + std::to_string(level) + ")");
  std::vector<uint8_t> out;
  const uint8_t* next = data.data();
  size_t left = data.size();
  uint8_t buf[CHUNK];
  int rc = Z_OK;
  do {
    // zlib counts input in 32-bit units; feed large inputs in slices.
    if (zs.avail_in == 0 && left > 0) {
      uInt take = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
      zs.next_in = const_cast<Bytef*>(next);
      zs.avail_in = take;
      next += take;
      left -= take;
    }
    zs.next_out = buf;
    zs.avail_out = CHUNK;
    // Z_FINISH starts once the last slice has been handed over and stays set until Z_STREAM_END,
    // as zlib requires. Empty input finishes on the first call and still yields a valid gzip
    // stream.
    rc = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    if (rc == Z_STREAM_ERROR) {
      deflateEnd(&zs);
      throw IoError("GZip compress: compressor failed");
    }
    out.insert(out.end(), buf, buf + (CHUNK - zs.avail_out));
  } while (rc != Z_STREAM_END);
  deflateEnd(&zs);
  return out;
}

std::vector<uint8_t> GZip::Decompress(std::span<const uint8_t> gzipData, size_t maxOutputBytes) {
  if (gzipData.size() < 2 || gzipData[0] != 0x1f || gzipData[1] != 0x8b)
    throw IoError("GZip decompress: the data is not a gzip stream (no 1f 8b header)");
  z_stream zs{};
  if (inflateInit2(&zs, GZIP_WINDOW) != Z_OK) throw IoError("GZip decompress: cannot start the inflater");
  // Created only after inflateInit2 succeeds, it frees the inflater on return and on each throw
  // below.
  struct Guard {
    z_stream* zs;
    ~Guard() { inflateEnd(zs); }
  } guard{&zs};

  std::vector<uint8_t> out;
  const uint8_t* next = gzipData.data();
  size_t left = gzipData.size();
  uint8_t buf[CHUNK];
  bool memberDone = false;
  while (true) {
    // Refilling comes before the memberDone test, so a member that ends exactly at a slice
    // boundary is not mistaken for the end of the input.
    if (zs.avail_in == 0 && left > 0) {
      uInt take = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
      zs.next_in = const_cast<Bytef*>(next);
      zs.avail_in = take;
      next += take;
      left -= take;
    }
    if (memberDone) {
      if (zs.avail_in == 0) break;  // every member inflated
      // RFC 1952 allows several members one after another; each must be a whole gzip member.
      if (zs.next_in[0] != 0x1f) throw IoError("GZip decompress: unexpected data after the end of the stream");
      // Resets the decoder for the next member but keeps the unread input and the window setting.
      inflateReset(&zs);
      memberDone = false;
    }
    if (zs.avail_in == 0) throw IoError("GZip decompress: the stream is truncated");
    zs.next_out = buf;
    zs.avail_out = CHUNK;
    int rc = inflate(&zs, Z_NO_FLUSH);
    size_t produced = CHUNK - zs.avail_out;
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
      throw IoError(std::string("GZip decompress: corrupt stream (") + (zs.msg ? zs.msg : "inflate error") + ")");
    // out never grows past the limit, so the subtraction cannot wrap. With a limit of 100 and 70
    // bytes held, a chunk of 40 exceeds the remaining 30 and is refused before it is appended.
    if (produced > maxOutputBytes - out.size())
      throw IoError("GZip decompress: the inflated data exceeds the limit of " + std::to_string(maxOutputBytes) +
                    " bytes");
    out.insert(out.end(), buf, buf + produced);
    if (rc == Z_STREAM_END) memberDone = true;
    else if (rc == Z_BUF_ERROR && zs.avail_in == 0 && left == 0)
      throw IoError("GZip decompress: the stream is truncated");
  }
  return out;
}

}  // namespace fp
