#pragma once
// The outcome of reading or writing a document: an error names the file, the field and the line.
#include <string>
#include <string_view>

namespace fp {

struct SerialError {
  std::string file;
  std::string field;  // dotted path of the field ("weapon.damage", "levels[2].owner"); empty for the document
  int line = 0;       // 1-based; 0 when not known
  std::string message;

  // "file:line: field 'a.b': message"
  std::string ToString() const;
};

class SerialResult {
 public:
  SerialResult() = default;
  static SerialResult Ok() { return SerialResult(); }
  static SerialResult Fail(SerialError error) {
    SerialResult r;
    r.ok_ = false;
    r.error_ = std::move(error);
    return r;
  }
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const SerialError& error() const { return error_; }
  std::string message() const { return ok_ ? std::string() : error_.ToString(); }

 private:
  bool ok_ = true;
  SerialError error_;
};

}  // namespace fp
