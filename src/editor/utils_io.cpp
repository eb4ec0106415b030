/*
 * Compresses before encoding and undoes both in reverse order, rethrowing a standard exception
 * from either step as a BlobError that carries its reason.
 */
#include "editor/utils_io.h"

#include <exception>

#include "engine/io/base64.h"
#include "engine/io/gzip.h"

namespace fp {

std::string UtilsIO::Base64Encode(std::span<const uint8_t> bytes) {
  try {
    // Thrown inside the try, so callers receive it as the cause of a BlobError.
    if (bytes.empty()) throw std::invalid_argument("No bytes to encode.");
    return Base64::Encode(GZip::Compress(bytes));
  } catch (const std::exception& e) {
    throw BlobError("Unable to compress or encode Base64 data.", e.what());
  }
}

std::vector<uint8_t> UtilsIO::Base64Decode(std::string_view text, size_t maxBytes) {
  try {
    return GZip::Decompress(Base64::Decode(text), maxBytes);
  } catch (const std::exception& e) {
    throw BlobError("Unable to decompress or decode Base64 data.", e.what());
  }
}

}  // namespace fp
