/*
 * Catching the base class takes in the nested kinds as well, while catching one of them singles
 * out a kind of failure. They are defined after the base because deriving from it needs the
 * complete type. The cause is held as an exception_ptr, so an error of any type can be kept
 * without slicing, and its text is read on request by rethrowing it.
 */
#pragma once
// The errors of level files. Each carries a message and, optionally, the error that caused it
// (its text is kept in `cause`).
#include <exception>
#include <stdexcept>
#include <string>

namespace fp {

class MapDescriptorException : public std::runtime_error {
 public:
  explicit MapDescriptorException(const std::string& message, std::exception_ptr cause = nullptr)
      : std::runtime_error(message), cause_(std::move(cause)) {}
  const std::exception_ptr& cause() const { return cause_; }
  // The cause's message, empty without one.
  std::string causeMessage() const;

  class NoHeader;
  class InvalidFormat;
  class InvalidTerrainData;
  class InvalidPathfinding;
  class InvalidCoverPoints;

 private:
  // Null when the error has no cause; causeMessage() tests for that.
  std::exception_ptr cause_;
};

class MapDescriptorException::NoHeader : public MapDescriptorException {
 public:
  explicit NoHeader(std::exception_ptr cause = nullptr)
      : MapDescriptorException("No header found in map descriptor. Is it a valid JSON file?", std::move(cause)) {}
};

class MapDescriptorException::InvalidFormat : public MapDescriptorException {
 public:
  explicit InvalidFormat(int version, std::exception_ptr cause = nullptr)
      : MapDescriptorException("JSON does not represent a valid map descriptor of version " + std::to_string(version) + ".",
                               std::move(cause)) {}
};

class MapDescriptorException::InvalidTerrainData : public MapDescriptorException {
 public:
  using MapDescriptorException::MapDescriptorException;
};
class MapDescriptorException::InvalidPathfinding : public MapDescriptorException {
 public:
  using MapDescriptorException::MapDescriptorException;
};
class MapDescriptorException::InvalidCoverPoints : public MapDescriptorException {
 public:
  using MapDescriptorException::MapDescriptorException;
};

inline std::string MapDescriptorException::causeMessage() const {
  // rethrow_exception needs a non-null pointer, so the case without a cause has to leave first.
  if (!cause_) return {};
  try {
    std::rethrow_exception(cause_);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    // Thrown values that do not derive from std::exception, such as an int, have no what() to
    // read.
    return "unknown error";
  }
}

}  // namespace fp
