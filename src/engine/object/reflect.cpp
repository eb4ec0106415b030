/*
 * Supplies the non-template half of reflection: enum name tables, short type names and the walk
 * over references inside a value. An enum's table is built from the text and values its macro
 * captured, then scanned from the front in both directions. ForEachRef and RefWalker call each
 * other, descending through nested records, lists and optionals until they reach a reference.
 */
#include "engine/object/reflect.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fp {

const std::string* EnumInfo::NameOf(int64_t value) const {
  for (auto& [v, n] : members)
    if (v == value) return &n;
  return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (auto& [v, n] : members)
    if (n == name) return v;
  return std::nullopt;
}

namespace detail {

static std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

EnumInfo MakeEnumInfo(std::string_view typeName, std::string_view commaNames, const int64_t* values, size_t count) {
  EnumInfo info;
  info.typeName = ShortTypeName(typeName);
  size_t i = 0;
  // Names and values pair up by position: for "Red, Blue" with values 0 and 1, the first pass cuts
  // at index 3 and stores Red as 0, then " Blue" is trimmed and stored as 1.
  while (i < count) {
    size_t comma = commaNames.find(',');
    std::string_view name = Trim(commaNames.substr(0, comma));
    info.members.emplace_back(values[i], std::string(name));
    ++i;
    if (comma == std::string_view::npos) break;
    commaNames.remove_prefix(comma + 1);
  }
  return info;
}

std::string ShortTypeName(std::string_view qualified) {
  // Drop template arguments' influence: take the last component outside angle brackets.
  int depth = 0;
  size_t start = 0;
  // In "std::vector<fp::A>" only the first "::" is at depth 0, so start becomes 5 and the result
  // is "vector<fp::A>".
  for (size_t i = 0; i < qualified.size(); ++i) {
    char c = qualified[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
  }
  return std::string(Trim(qualified.substr(start)));
}

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangled text is allocated with malloc, hence std::free; if demangling fails, the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return ShortTypeName(status == 0 && demangled ? std::string_view(demangled.get()) : std::string_view(type.name()));
}

}  // namespace detail

namespace {
struct RefWalker : FieldVisitor {
  void (*fn)(void*, const TypeOps&, void*);
  void* user;
  void Field(const FieldInfo&, void* value, const TypeOps& ops) override { ForEachRef(value, ops, fn, user); }
};
}  // namespace

void ForEachRef(void* value, const TypeOps& ops, void (*fn)(void*, const TypeOps&, void*), void* user) {
  switch (ops.kind) {
    // The target itself is not entered, so objects that refer to each other cannot cause endless
    // recursion.
    case FieldKind::Ref:
      fn(value, ops, user);
      break;
    case FieldKind::Record: {
      RefWalker w;
      w.fn = fn;
      w.user = user;
      ops.visit(value, w);
      break;
    }
    case FieldKind::List: {
      const TypeOps& item = ops.item();
      size_t n = ops.count(value);
      for (size_t i = 0; i < n; ++i) ForEachRef(ops.at(value, i), item, fn, user);
      break;
    }
    case FieldKind::Optional:
      // at dereferences the optional, so has must be checked first.
      if (ops.has(value)) ForEachRef(ops.at(value, 0), ops.item(), fn, user);
      break;
    default:
      break;
  }
}

}  // namespace fp
