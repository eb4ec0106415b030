#include "engine/serial/json_serializer.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/json_limits.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/serial/json_tree.h"

namespace fp {
namespace {

// JSON numbers have no NaN or infinity; these words stand for them in both directions.
constexpr const char* NAN_WORD = "NaN";
constexpr const char* INFINITY_WORD = "Infinity";
constexpr const char* NEGATIVE_INFINITY_WORD = "-Infinity";

// The value of a non-finite word; NaN for any other text too (the caller tells them apart).
double NonFiniteOf(const std::string& word) {
  if (word == INFINITY_WORD) return std::numeric_limits<double>::infinity();
  if (word == NEGATIVE_INFINITY_WORD) return -std::numeric_limits<double>::infinity();
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

namespace serial_detail {

const char* TypeWord(JsonNode::Type t) {
  switch (t) {
    case JsonNode::Type::Null: return "null";
    case JsonNode::Type::Bool: return "a boolean";
    case JsonNode::Type::Int:
    case JsonNode::Type::UInt: return "an integer";
    case JsonNode::Type::Float: return "a number";
    case JsonNode::Type::String: return "a string";
    case JsonNode::Type::Array: return "an array";
    case JsonNode::Type::Object: return "an object";
  }
  return "a value";
}

namespace {

using nlohmann::json;

// An input iterator over the text that publishes how far the parser has read, so each parse
// event can be given the line it came from.
struct TrackingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* p = nullptr;
  const char** sink = nullptr;

  reference operator*() const { return *p; }
  TrackingIterator& operator++() {
    ++p;
    *sink = p;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator t = *this;
    ++*this;
    return t;
  }
  bool operator==(const TrackingIterator& o) const { return p == o.p; }
  bool operator!=(const TrackingIterator& o) const { return p != o.p; }
};

class TreeBuilder : public nlohmann::json_sax<json> {
 public:
  TreeBuilder(std::string_view text, const char** readPos) : text_(text), readPos_(readPos) {}

  JsonNode root;
  bool failed = false;
  size_t errorPosition = 0;
  std::string errorMessage;

  bool null() override { return Add(JsonNode{}) != nullptr; }
  bool boolean(bool v) override {
    JsonNode n;
    n.type = JsonNode::Type::Bool;
    n.b = v;
    return Add(std::move(n));
  }
  bool number_integer(number_integer_t v) override {
    JsonNode n;
    n.type = JsonNode::Type::Int;
    n.i = v;
    return Add(std::move(n));
  }
  bool number_unsigned(number_unsigned_t v) override {
    JsonNode n;
    n.type = JsonNode::Type::UInt;
    n.u = v;
    return Add(std::move(n));
  }
  bool number_float(number_float_t v, const string_t&) override {
    JsonNode n;
    n.type = JsonNode::Type::Float;
    n.d = v;
    return Add(std::move(n));
  }
  bool string(string_t& v) override {
    JsonNode n;
    n.type = JsonNode::Type::String;
    n.s = std::move(v);
    return Add(std::move(n));
  }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    if (TooDeep()) return false;
    JsonNode n;
    n.type = JsonNode::Type::Object;
    JsonNode* p = Add(std::move(n));
    stack_.push_back(p);
    return true;
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    keyLine_ = LineNow();
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (TooDeep()) return false;
    JsonNode n;
    n.type = JsonNode::Type::Array;
    JsonNode* p = Add(std::move(n));
    stack_.push_back(p);
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    failed = true;
    errorPosition = position;
    errorMessage = ex.what();
    return false;
  }

  int LineAt(size_t offset) {
    // The last character read may be a look-ahead past the token (after a number), never part of it.
    size_t end = offset > 0 ? offset - 1 : 0;
    if (end > text_.size()) end = text_.size();
    if (end < countedTo_) {
      countedTo_ = 0;
      line_ = 1;
    }
    for (; countedTo_ < end; ++countedTo_)
      if (text_[countedTo_] == '\n') ++line_;
    return line_;
  }

 private:
  int LineNow() { return LineAt(static_cast<size_t>(*readPos_ - text_.data())); }

  // Deeper trees would cost stack in every recursive walk over them, destroying them included.
  bool TooDeep() {
    if (stack_.size() < static_cast<size_t>(MAX_JSON_DEPTH)) return false;
    failed = true;
    errorPosition = static_cast<size_t>(*readPos_ - text_.data());
    errorMessage = "values are nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    return true;
  }

  JsonNode* Add(JsonNode n) {
    if (stack_.empty()) {
      n.line = LineNow();
      root = std::move(n);
      return &root;
    }
    JsonNode* parent = stack_.back();
    if (parent->type == JsonNode::Type::Array) {
      n.line = LineNow();
      parent->items.push_back(std::move(n));
      return &parent->items.back();
    }
    n.line = keyLine_;
    parent->members.emplace_back(std::move(key_), std::move(n));
    return &parent->members.back().second;
  }

  std::string_view text_;
  const char** readPos_;
  std::vector<JsonNode*> stack_;
  std::string key_;
  int keyLine_ = 0;
  size_t countedTo_ = 0;
  int line_ = 1;
};

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 3, column 5: ";
// the line is reported separately, so keep only what went wrong.
std::string CleanParseMessage(const std::string& what) {
  size_t column = what.find("column ");
  if (column != std::string::npos) {
    size_t colon = what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  size_t bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

bool IntegerLimits(const TypeOps& ops, int64_t& min, uint64_t& max) {
  int bits = ops.size * 8;
  if (ops.isSigned) {
    min = bits >= 64 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (bits - 1));
    max = bits >= 64 ? uint64_t(std::numeric_limits<int64_t>::max()) : (uint64_t(1) << (bits - 1)) - 1;
  } else {
    min = 0;
    max = bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << bits) - 1;
  }
  return true;
}

void ReadInteger(const JsonNode& node, void* value, const TypeOps& ops, const std::string& path,
                 const JsonReadContext& ctx) {
  int64_t min;
  uint64_t max;
  IntegerLimits(ops, min, max);
  auto outOfRange = [&] { ctx.Fail(path, node.line, "the number does not fit a " + ops.typeName()); };
  switch (node.type) {
    case JsonNode::Type::Int:
      if (node.i < min || (node.i >= 0 && uint64_t(node.i) > max)) outOfRange();
      ops.setInt(value, node.i);
      return;
    case JsonNode::Type::UInt:
      if (node.u > max) outOfRange();
      ops.setInt(value, static_cast<int64_t>(node.u));
      return;
    case JsonNode::Type::Float: {
      if (!std::isfinite(node.d) || std::floor(node.d) != node.d)
        ctx.Fail(path, node.line, "expected an integer, found a fraction");
      // The type's range as exact powers of two: double(max) of a 64-bit type rounds up to 2^64
      // (or 2^63), which itself does not fit.
      int bits = ops.size * 8 - (ops.isSigned ? 1 : 0);
      double limit = std::ldexp(1.0, bits);
      if (node.d >= limit || node.d < (ops.isSigned ? -limit : 0.0)) outOfRange();
      if (node.d < 0) ops.setInt(value, static_cast<int64_t>(node.d));
      else ops.setInt(value, static_cast<int64_t>(static_cast<uint64_t>(node.d)));
      return;
    }
    default:
      ctx.Fail(path, node.line, std::string("expected an integer, found ") + TypeWord(node.type));
  }
}

struct RecordReader : FieldVisitor {
  const JsonNode* object;
  const std::string* path;
  const JsonReadContext* ctx;
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override {
    const JsonNode* member = object->Member(info.name);
    if (!member) return;  // missing: keep the record's value
    std::string sub = path->empty() ? std::string(info.name) : *path + "." + std::string(info.name);
    ReadJsonValue(*member, value, ops, sub, *ctx);
  }
};

}  // namespace

bool ParseJson(std::string_view text, std::string_view source, JsonNode& out, SerialError& error) {
  const char* readPos = text.data();
  TrackingIterator first{text.data(), &readPos};
  TrackingIterator last{text.data() + text.size(), &readPos};
  TreeBuilder builder(text, &readPos);
  bool ok = false;
  try {
    ok = json::sax_parse(first, last, &builder);
  } catch (const std::exception& e) {
    builder.failed = true;
    builder.errorMessage = e.what();
    builder.errorPosition = static_cast<size_t>(readPos - text.data());
  }
  if (!ok || builder.failed) {
    error = SerialError{std::string(source), "", builder.LineAt(builder.errorPosition),
                        "malformed JSON: " + CleanParseMessage(builder.errorMessage)};
    return false;
  }
  out = std::move(builder.root);
  return true;
}

void ReadJsonValue(const JsonNode& node, void* value, const TypeOps& ops, const std::string& path,
                   const JsonReadContext& ctx) {
  using T = JsonNode::Type;
  switch (ops.kind) {
    case FieldKind::Bool:
      if (node.type != T::Bool) ctx.Fail(path, node.line, std::string("expected true or false, found ") + TypeWord(node.type));
      ops.setBool(value, node.b);
      return;
    case FieldKind::Int:
      ReadInteger(node, value, ops, path, ctx);
      return;
    case FieldKind::Float:
    case FieldKind::Double: {
      if (node.type == T::String) {
        // The writer's words for the values JSON numbers cannot hold.
        double special = NonFiniteOf(node.s);
        if (!std::isnan(special) || node.s == NAN_WORD) {
          ops.setFloat(value, special);
          return;
        }
      }
      if (!node.IsNumber()) ctx.Fail(path, node.line, std::string("expected a number, found ") + TypeWord(node.type));
      double d = node.type == T::Float ? node.d : node.type == T::Int ? double(node.i) : double(node.u);
      if (!std::isfinite(d) || (ops.kind == FieldKind::Float && !FitsFloat(d)))
        ctx.Fail(path, node.line, "the number does not fit a " + ops.typeName());
      ops.setFloat(value, d);
      return;
    }
    case FieldKind::String:
      if (node.type != T::String) ctx.Fail(path, node.line, std::string("expected a string, found ") + TypeWord(node.type));
      *static_cast<std::string*>(value) = node.s;
      return;
    case FieldKind::Enum: {
      if (node.type == T::String) {
        const EnumInfo* info = ops.enumInfo ? ops.enumInfo() : nullptr;
        std::optional<int64_t> v = info ? info->ValueOf(node.s) : std::nullopt;
        if (!v) ctx.Fail(path, node.line, "'" + node.s + "' is not a member of " + ops.typeName());
        ops.setInt(value, *v);
        return;
      }
      if (node.type == T::Int || node.type == T::UInt) {
        ReadInteger(node, value, ops, path, ctx);
        return;
      }
      ctx.Fail(path, node.line, "expected a member name of " + ops.typeName() + ", found " + TypeWord(node.type));
    }
    case FieldKind::Ref: {
      if (node.type == T::Null) {
        ops.setRef(value, nullptr);
        return;
      }
      if (node.type != T::String)
        ctx.Fail(path, node.line, std::string("expected a template name or GUID, found ") + TypeWord(node.type));
      RefRequest request{node.s, value, &ops, ctx.file, path, node.line};
      std::string error;
      const RefResolver& resolve = ctx.resolver ? *ctx.resolver : RefResolver(ResolveTemplateRef);
      if (!resolve(request, error)) ctx.Fail(path, node.line, error);
      return;
    }
    case FieldKind::Record: {
      if (node.type != T::Object) ctx.Fail(path, node.line, std::string("expected an object, found ") + TypeWord(node.type));
      RecordReader reader;
      reader.object = &node;
      reader.path = &path;
      reader.ctx = &ctx;
      ops.visit(value, reader);
      return;
    }
    case FieldKind::List: {
      if (node.type == T::Null) {
        ops.resize(value, 0);
        return;
      }
      if (node.type != T::Array) ctx.Fail(path, node.line, std::string("expected an array, found ") + TypeWord(node.type));
      ops.resize(value, node.items.size());
      const TypeOps& item = ops.item();
      for (size_t i = 0; i < node.items.size(); ++i)
        ReadJsonValue(node.items[i], ops.at(value, i), item, path + "[" + std::to_string(i) + "]", ctx);
      return;
    }
    case FieldKind::Optional:
      if (node.type == T::Null) {
        ops.reset(value);
        return;
      }
      if (!ops.has(value)) ops.emplace(value);
      ReadJsonValue(node, ops.at(value, 0), ops.item(), path, ctx);
      return;
  }
}

}  // namespace serial_detail

namespace {

using nlohmann::ordered_json;

// The float's shortest decimal form, carried as the double of that decimal so 0.1f prints "0.1".
double ShortestDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0.0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

using RefNamer = std::function<std::string(const Object*)>;

ordered_json WriteValue(const void* value, const TypeOps& ops, const RefNamer& refText);

struct RecordWriter : FieldVisitor {
  ordered_json* out;
  const RefNamer* refText;
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override {
    (*out)[std::string(info.name)] = WriteValue(value, ops, *refText);
  }
};

ordered_json WriteValue(const void* value, const TypeOps& ops, const RefNamer& refText) {
  void* v = const_cast<void*>(value);
  switch (ops.kind) {
    case FieldKind::Bool: return ops.getBool(value);
    case FieldKind::Int:
      if (ops.isSigned) return ops.getInt(value);
      return static_cast<uint64_t>(ops.getInt(value)) & (ops.size >= 8 ? ~uint64_t(0) : (uint64_t(1) << (ops.size * 8)) - 1);
    case FieldKind::Float:
    case FieldKind::Double: {
      double d = ops.kind == FieldKind::Float ? ShortestDouble(static_cast<float>(ops.getFloat(value))) : ops.getFloat(value);
      if (std::isnan(d)) return NAN_WORD;
      if (std::isinf(d)) return d > 0 ? INFINITY_WORD : NEGATIVE_INFINITY_WORD;
      return d;
    }
    case FieldKind::String: return *static_cast<const std::string*>(value);
    case FieldKind::Enum: {
      int64_t n = ops.getInt(value);
      if (const EnumInfo* info = ops.enumInfo ? ops.enumInfo() : nullptr)
        if (const std::string* name = info->NameOf(n)) return *name;
      return n;
    }
    case FieldKind::Ref: {
      Object* target = ops.getRef(value);
      if (!target) return nullptr;
      return refText(target);
    }
    case FieldKind::Record: {
      ordered_json obj = ordered_json::object();
      RecordWriter w;
      w.out = &obj;
      w.refText = &refText;
      ops.visit(v, w);
      return obj;
    }
    case FieldKind::List: {
      ordered_json arr = ordered_json::array();
      const TypeOps& item = ops.item();
      size_t n = ops.count(value);
      for (size_t i = 0; i < n; ++i) arr.push_back(WriteValue(ops.at(v, i), item, refText));
      return arr;
    }
    case FieldKind::Optional:
      if (!ops.has(value)) return nullptr;
      return WriteValue(ops.at(v, 0), ops.item(), refText);
  }
  return nullptr;
}

}  // namespace

std::string RefText(const Object* target) {
  if (!target) return {};
  const GameObject* go = dynamic_cast<const GameObject*>(target);
  if (!go)
    if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
  if (go && TemplateLibrary::IsTemplate(go)) {
    std::string guid = TemplateLibrary::GuidOf(go);
    return guid.empty() ? go->name() : guid;
  }
  return go ? go->name() : target->name();
}

bool ResolveTemplateRef(const RefRequest& request, std::string& error) {
  GameObject* found = TemplateLibrary::Find(request.text);
  if (!found) {
    error = "no template has the name or GUID '" + request.text + "'";
    return false;
  }
  if (!request.ops->setRef(request.ref, found)) {
    error = "template '" + request.text + "' is not of the referenced type";
    return false;
  }
  return true;
}

std::string ToJsonText(const void* record, const TypeOps& ops) {
  return ToJsonText(record, ops, [](const Object* target) { return RefText(target); });
}

std::string ToJsonText(const void* record, const TypeOps& ops, const std::function<std::string(const Object*)>& refText) {
  return WriteValue(record, ops, refText).dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

SerialResult FromJsonText(std::string_view text, void* record, const TypeOps& ops, std::string_view source,
                          const RefResolver& resolver) {
  serial_detail::JsonNode root;
  SerialError error;
  if (!serial_detail::ParseJson(text, source, root, error)) return SerialResult::Fail(std::move(error));
  serial_detail::JsonReadContext ctx;
  ctx.file = std::string(source);
  ctx.resolver = &resolver;
  try {
    serial_detail::ReadJsonValue(root, record, ops, "", ctx);
  } catch (const serial_detail::SerialException& e) {
    return SerialResult::Fail(e.error);
  }
  return SerialResult::Ok();
}

}  // namespace fp
