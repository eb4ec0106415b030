#pragma once
// The blob texts of map files: Base64 (standard alphabet, '=' padding) of GZip-compressed bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

// A failure of a blob; what() is the fixed sentence, cause() the underlying reason.
class BlobError : public std::runtime_error {
 public:
  BlobError(const std::string& message, std::string cause) : std::runtime_error(message), cause_(std::move(cause)) {}
  const std::string& cause() const { return cause_; }

 private:
  std::string cause_;
};

class UtilsIO {
 public:
  // Compresses and encodes; no bytes at all is an error too.
  // Throws BlobError "Unable to compress or encode Base64 data.".
  static std::string Base64Encode(std::span<const uint8_t> bytes);
  // Decodes and inflates, refusing a stream that inflates beyond maxBytes (a map file is outside
  // input; each caller knows how large its payload can be).
  // Throws BlobError "Unable to decompress or decode Base64 data.".
  static std::vector<uint8_t> Base64Decode(std::string_view text, size_t maxBytes);
};

}  // namespace fp
