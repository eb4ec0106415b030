/*
 * Converts between a record and XML bytes by walking the record's TypeOps, so nothing here depends
 * on a concrete type. ToXmlBytes builds a pugixml tree with WriteValue, which recurses through
 * RecordWriter for fields and directly for list items, then saves it in the chosen encoding.
 * FromXmlBytes decodes the bytes to UTF-8, parses them, checks the root's name and lets ReadValue
 * fill the record in place. Errors below the root travel as SerialException from ReadContext::Fail
 * and become a SerialResult at the end, unless a list item handler catches them first.
 */
#include "engine/serial/xml_serializer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "engine/serial/json_tree.h"

namespace fp {
namespace {

using serial_detail::SerialException;

// Both are declared on the root element; IsNil below looks for its attribute under the xsi prefix.
const char* XSI = "http://www.w3.org/2001/XMLSchema-instance";
const char* XSD = "http://www.w3.org/2001/XMLSchema";

// ---- Encoding --------------------------------------------------------------------------------

void AppendUtf8(std::string& out, uint32_t cp) {
  // The lead byte carries the top bits and each following byte six more: 0x20AC takes the
  // three-byte branch and becomes E2 82 AC. The code point itself is not checked; Utf16ToUtf8
  // rejects lone surrogates before calling.
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// UTF-16 text to UTF-8; false on a broken surrogate pair or an odd byte count.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out, std::string& error) {
  if (bytes.size() % 2 != 0) {
    error = "UTF-16 text with an odd number of bytes";
    return false;
  }
  // Joins the two bytes at a byte index, not a unit index, which is why the loop steps by 2. The
  // even size checked above keeps i + 1 in range.
  auto unit = [&](size_t i) -> uint32_t {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (uint32_t(a) << 8 | b) : (uint32_t(b) << 8 | a);
  };
  out.clear();
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      // A high surrogate needs the four bytes i to i + 3. In a 4-byte text a pair at 0 passes,
      // while a high surrogate at 2 has no partner and fails.
      if (i + 3 >= bytes.size()) {
        error = "UTF-16 text ends inside a surrogate pair";
        return false;
      }
      uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) {
        error = "broken UTF-16 surrogate pair";
        return false;
      }
      // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The extra step of i then skips the low half, which would otherwise be rejected as
      // a lone one.
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      error = "broken UTF-16 surrogate pair";
      return false;
    }
    AppendUtf8(out, u);
  }
  return true;
}

// The document as UTF-8 without a byte-order mark.
bool DecodeDocument(std::string_view bytes, std::string& utf8, std::string& error) {
  // Past the end this yields 0x100, which no byte can equal, so the checks below need no length
  // tests and an empty document falls through to the plain copy.
  auto b = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u; };
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
    utf8.assign(bytes.substr(3));
    return true;
  }
  if (b(0) == 0xFF && b(1) == 0xFE) return Utf16ToUtf8(bytes.substr(2), false, utf8, error);
  if (b(0) == 0xFE && b(1) == 0xFF) return Utf16ToUtf8(bytes.substr(2), true, utf8, error);
  // Without a mark, the zero byte beside the opening '<' reveals UTF-16 and its byte order. These
  // tests come after the mark tests and drop no bytes, since there is no mark to skip.
  if (b(0) == '<' && b(1) == 0) return Utf16ToUtf8(bytes, false, utf8, error);
  if (b(0) == 0 && b(1) == '<') return Utf16ToUtf8(bytes, true, utf8, error);
  utf8.assign(bytes);
  return true;
}

// Lines count from 1, and 0 means the position is unknown (a negative offset). An offset just
// after the first newline gives 2. It scans from the start of the text, so it is meant for errors
// and references, not for every element.
int LineOf(std::string_view text, ptrdiff_t offset) {
  if (offset < 0) return 0;
  size_t end = std::min(text.size(), static_cast<size_t>(offset));
  int line = 1;
  for (size_t i = 0; i < end; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// ---- Writing ---------------------------------------------------------------------------------

std::string FloatText(double v, bool isFloat) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  // The precision follows the field's own type: a float 0.1 gives "0.1", but formatted as a double
  // it would give "0.10000000149011612". Both forms fit well within the buffer.
  auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// getInt hands back a signed 64-bit value for unsigned types too, so the mask keeps only the
// type's own bits: for a one-byte unsigned type, -1 becomes 255. Eight-byte types get a full mask
// because shifting by 64 is undefined.
std::string IntText(const void* value, const TypeOps& ops) {
  int64_t n = ops.getInt(value);
  if (ops.isSigned) return std::to_string(n);
  uint64_t mask = ops.size >= 8 ? ~uint64_t(0) : (uint64_t(1) << (ops.size * 8)) - 1;
  return std::to_string(static_cast<uint64_t>(n) & mask);
}

// Declared early because RecordWriter and WriteValue call each other for nested records.
void WriteValue(pugi::xml_node el, const void* value, const TypeOps& ops);

// Receives each field from ops.visit and appends it under parent, so the element order is the
// order in which the type visits its fields.
struct RecordWriter : FieldVisitor {
  pugi::xml_node parent;
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override {
    // Left out: an empty optional and a null reference.
    if (ops.kind == FieldKind::Optional && !ops.has(value)) return;
    if (ops.kind == FieldKind::Ref && !ops.getRef(value)) return;
    WriteValue(parent.append_child(std::string(info.name).c_str()), value, ops);
  }
};

// Empty text adds no node, which leaves the element itself in place: an empty string stays
// distinct from a field that was left out.
void SetText(pugi::xml_node el, const std::string& text) {
  if (!text.empty()) el.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void WriteValue(pugi::xml_node el, const void* value, const TypeOps& ops) {
  // The cast is only for visit and at, which take a mutable pointer; writing does not change the
  // record.
  void* v = const_cast<void*>(value);
  switch (ops.kind) {
    case FieldKind::Bool: SetText(el, ops.getBool(value) ? "true" : "false"); return;
    case FieldKind::Int: SetText(el, IntText(value, ops)); return;
    case FieldKind::Float: SetText(el, FloatText(ops.getFloat(value), true)); return;
    case FieldKind::Double: SetText(el, FloatText(ops.getFloat(value), false)); return;
    case FieldKind::String: SetText(el, *static_cast<const std::string*>(value)); return;
    case FieldKind::Enum: {
      const EnumInfo* info = ops.enumInfo ? ops.enumInfo() : nullptr;
      const std::string* name = info ? info->NameOf(ops.getInt(value)) : nullptr;
      // A value without a member name is written as its number, and the Enum case of ReadValueAt
      // accepts that number back.
      SetText(el, name ? *name : IntText(value, ops));
      return;
    }
    case FieldKind::Ref: SetText(el, RefText(ops.getRef(value))); return;
    case FieldKind::Record: {
      RecordWriter w;
      w.parent = el;
      ops.visit(v, w);
      return;
    }
    case FieldKind::List: {
      const TypeOps& item = ops.item();
      size_t n = ops.count(value);
      for (size_t i = 0; i < n; ++i) {
        const void* iv = ops.at(v, i);
        // Only empty optionals are skipped here. A null reference in a list still gets its
        // element, so the items after it keep their index.
        if (item.kind == FieldKind::Optional && !item.has(iv)) continue;
        WriteValue(el.append_child(item.typeName().c_str()), iv, item);
      }
      return;
    }
    case FieldKind::Optional:
      if (ops.has(value)) WriteValue(el, ops.at(v, 0), ops.item());
      return;
  }
}

// pugixml delivers its output in several chunks, so each call must append rather than assign.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// ---- Reading ---------------------------------------------------------------------------------

// Reading follows the record's type, so a document nests no deeper than its type does; the cap
// only matters for types that contain themselves.
constexpr int MAX_XML_DEPTH = 256;

// State shared by one whole read. text must outlive it, as it is only a view, and must be the
// decoded UTF-8 text the parser was given, or the node offsets would not match its lines. depth is
// mutable because the context is passed as const while ReadValue counts nesting in it.
struct ReadContext {
  std::string file;
  std::string_view text;  // the UTF-8 document, for line numbers
  const RefResolver* resolver;
  const XmlItemErrorHandler* onItemError = nullptr;
  mutable int depth = 0;
  int Line(pugi::xml_node n) const { return LineOf(text, n.offset_debug()); }
  // Never returns, so callers need no return after it and cases may end with it.
  [[noreturn]] void Fail(const std::string& field, pugi::xml_node n, const std::string& message) const {
    throw SerialException(SerialError{file, field, Line(n), message});
  }
};

// Strips only the four whitespace characters of XML. The result points into the node's own text,
// so it lives as long as the document.
std::string_view Trimmed(const char* s) {
  std::string_view v(s);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r')) v.remove_suffix(1);
  return v;
}

// Stores the number only if the whole text is an integer that fits the type; otherwise the value
// stays untouched and Fail throws. Empty text and trailing characters such as "12a" count as
// malformed.
void ReadInteger(pugi::xml_node el, std::string_view text, void* value, const TypeOps& ops, const std::string& path,
                 const ReadContext& ctx) {
  int bits = ops.size * 8;
  bool bad = false, range = false;
  if (ops.isSigned) {
    int64_t n = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    bad = r.ec == std::errc::invalid_argument || r.ptr != text.data() + text.size() || text.empty();
    // from_chars catches only what overflows 64 bits, so narrower types need their own limits:
    // with 8 bits the range is -128 to 127 and "200" is refused. The bits < 64 test also keeps the
    // shift defined.
    range = r.ec == std::errc::result_out_of_range ||
            (bits < 64 && (n < -(int64_t(1) << (bits - 1)) || n > (int64_t(1) << (bits - 1)) - 1));
    if (!bad && !range) ops.setInt(value, n);
  } else {
    uint64_t n = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    bad = r.ec == std::errc::invalid_argument || r.ptr != text.data() + text.size() || text.empty();
    range = r.ec == std::errc::result_out_of_range || (bits < 64 && n > (uint64_t(1) << bits) - 1);
    // The cast keeps the bit pattern, so an unsigned 64-bit maximum passes through setInt as -1
    // and IntText turns it back.
    if (!bad && !range) ops.setInt(value, static_cast<int64_t>(n));
  }
  if (bad) ctx.Fail(path, el, "'" + std::string(text) + "' is not an integer");
  if (range) ctx.Fail(path, el, "'" + std::string(text) + "' does not fit a " + ops.typeName());
}

void ReadValue(pugi::xml_node el, void* value, const TypeOps& ops, const std::string& path, const ReadContext& ctx);

// Looks each field up by name, so the order of elements in the document does not matter, unknown
// ones are never visited, and of several with the same name the first is read.
struct RecordReader : FieldVisitor {
  pugi::xml_node el;
  const std::string* path;
  const ReadContext* ctx;
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override {
    pugi::xml_node child = el.child(std::string(info.name).c_str());
    if (!child) return;  // missing: keep the record's value
    // Builds the path shown in errors, such as "player.health". The root's path is empty, so its
    // fields get no leading dot.
    std::string sub = path->empty() ? std::string(info.name) : *path + "." + std::string(info.name);
    ReadValue(child, value, ops, sub, *ctx);
  }
};

// The attribute is matched by its literal name, prefix included; the value must be "true" after
// trimming.
bool IsNil(pugi::xml_node el) {
  pugi::xml_attribute nil = el.attribute("xsi:nil");
  return nil && Trimmed(nil.value()) == "true";
}

void ReadValueAt(pugi::xml_node el, void* value, const TypeOps& ops, const std::string& path, const ReadContext& ctx);

// The entry for every nested read: it checks and counts the depth, then leaves the work to
// ReadValueAt. Recursion must come back through here, or the cap would not apply.
void ReadValue(pugi::xml_node el, void* value, const TypeOps& ops, const std::string& path, const ReadContext& ctx) {
  if (ctx.depth >= MAX_XML_DEPTH)
    ctx.Fail(path, el, "elements are nested deeper than " + std::to_string(MAX_XML_DEPTH) + " levels");
  // The destructor lowers the depth on an exception too. That matters when a list item fails and
  // reading goes on: without it, each failure would leave the count too high for the items that
  // follow.
  struct Level {
    const ReadContext& c;
    explicit Level(const ReadContext& ctx) : c(ctx) { ++c.depth; }
    ~Level() { --c.depth; }
  } level(ctx);
  ReadValueAt(el, value, ops, path, ctx);
}

void ReadValueAt(pugi::xml_node el, void* value, const TypeOps& ops, const std::string& path, const ReadContext& ctx) {
  // The trimmed text serves every scalar kind except strings, which take child_value untrimmed so
  // that their outer spaces survive.
  std::string_view text = Trimmed(el.child_value());
  switch (ops.kind) {
    case FieldKind::Bool:
      if (text == "true" || text == "1") ops.setBool(value, true);
      else if (text == "false" || text == "0") ops.setBool(value, false);
      else ctx.Fail(path, el, "expected true or false, found '" + std::string(text) + "'");
      return;
    case FieldKind::Int:
      ReadInteger(el, text, value, ops, path, ctx);
      return;
    case FieldKind::Float:
    case FieldKind::Double: {
      double d = 0.0;
      if (text == "INF") d = std::numeric_limits<double>::infinity();
      else if (text == "-INF") d = -std::numeric_limits<double>::infinity();
      else if (text == "NaN") d = std::numeric_limits<double>::quiet_NaN();
      else {
        std::string_view t = text;
        // from_chars does not accept a leading plus sign, so "+1.5" is parsed as "1.5".
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        // A float is parsed straight into its field, which rounds once; going through a double
        // could round twice. That is why this branch returns before setFloat, which handles
        // doubles and the three special words.
        auto r = ops.kind == FieldKind::Float ? std::from_chars(t.data(), t.data() + t.size(), *static_cast<float*>(value))
                                              : std::from_chars(t.data(), t.data() + t.size(), d);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
          ctx.Fail(path, el, "'" + std::string(text) + "' is not a number");
        if (ops.kind == FieldKind::Float) return;
      }
      ops.setFloat(value, d);
      return;
    }
    case FieldKind::String:
      *static_cast<std::string*>(value) = el.child_value();
      return;
    case FieldKind::Enum: {
      const EnumInfo* info = ops.enumInfo ? ops.enumInfo() : nullptr;
      // Names are tried first. Text starting with a digit or a minus sign is then read as a
      // number, under the range limits of the enum's integer type.
      if (info)
        if (std::optional<int64_t> v = info->ValueOf(text)) {
          ops.setInt(value, *v);
          return;
        }
      if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        ReadInteger(el, text, value, ops, path, ctx);
        return;
      }
      ctx.Fail(path, el, "'" + std::string(text) + "' is not a member of " + ops.typeName());
    }
    case FieldKind::Ref: {
      if (text.empty() || IsNil(el)) {
        ops.setRef(value, nullptr);
        return;
      }
      // The request carries the field's address and ops besides the text, so setting the field is
      // up to the resolver. The file, path and line go along for its messages.
      RefRequest request{std::string(text), value, &ops, ctx.file, path, ctx.Line(el)};
      std::string error;
      if (!(*ctx.resolver)(request, error)) ctx.Fail(path, el, error);
      return;
    }
    case FieldKind::Record: {
      RecordReader r;
      r.el = el;
      r.path = &path;
      r.ctx = &ctx;
      ops.visit(value, r);
      return;
    }
    case FieldKind::List: {
      const TypeOps& item = ops.item();
      const std::string& itemName = item.typeName();
      size_t n = 0;
      // Children are counted first and the list is resized once, so no later growth moves items
      // while they are being read. Children with other names are skipped in both loops, and an
      // element without items empties the list.
      for (pugi::xml_node c = el.child(itemName.c_str()); c; c = c.next_sibling(itemName.c_str())) ++n;
      ops.resize(value, n);
      size_t i = 0;
      for (pugi::xml_node c = el.child(itemName.c_str()); c; c = c.next_sibling(itemName.c_str()), ++i) {
        std::string itemPath = path + "[" + std::to_string(i) + "]";
        // Without a handler the exception leaves the list and ends the read. With one, the
        // innermost list catches it: a bad field inside an item of a nested list costs that inner
        // item, not the outer one.
        if (!ctx.onItemError) {
          ReadValue(c, ops.at(value, i), item, itemPath, ctx);
          continue;
        }
        try {
          ReadValue(c, ops.at(value, i), item, itemPath, ctx);
        } catch (const SerialException& e) {
          (*ctx.onItemError)(path, i, e.error);
        }
      }
      return;
    }
    case FieldKind::Optional:
      if (IsNil(el)) {
        ops.reset(value);
        return;
      }
      // A value already present is kept and read into, so fields missing from the document retain
      // what it held. The inner read goes through ReadValue and counts as one more level.
      if (!ops.has(value)) ops.emplace(value);
      ReadValue(el, ops.at(value, 0), ops.item(), path, ctx);
      return;
  }
}

}  // namespace

std::string ToXmlBytes(const void* record, const TypeOps& ops, const XmlOptions& options) {
  pugi::xml_document doc;
  // The declaration is added by hand, ahead of the root, so it can name the encoding; pugixml then
  // adds no default one. It must agree with the encoding passed to save below.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = options.encoding == XmlEncoding::Utf16 ? "utf-16" : "utf-8";
  pugi::xml_node root = doc.append_child(ops.typeName().c_str());
  root.append_attribute("xmlns:xsi") = XSI;
  root.append_attribute("xmlns:xsd") = XSD;
  WriteValue(root, record, ops);
  StringWriter w;
  unsigned flags = options.indent ? pugi::format_indent : pugi::format_raw;
  if (options.byteOrderMark) flags |= pugi::format_write_bom;
  doc.save(w, "  ", flags, options.encoding == XmlEncoding::Utf16 ? pugi::encoding_utf16_le : pugi::encoding_utf8);
  return std::move(w.out);
}

// Fills the record directly, so a failure partway leaves the fields read so far changed; FromXml
// reads into a copy for this reason.
SerialResult FromXmlBytes(std::string_view bytes, void* record, const TypeOps& ops, std::string_view source,
                          const RefResolver& resolver, const XmlItemErrorHandler* onItemError) {
  std::string text, error;
  if (!DecodeDocument(bytes, text, error)) return SerialResult::Fail({std::string(source), "", 0, "malformed XML: " + error});
  pugi::xml_document doc;
  // The encoding is forced to UTF-8 because the text is already converted, even if its declaration
  // still says utf-16. The whitespace flag keeps a text of only spaces when it is an element's
  // sole content, so such strings survive.
  pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
  if (!parsed)
    return SerialResult::Fail(
        {std::string(source), "", LineOf(text, parsed.offset), std::string("malformed XML: ") + parsed.description()});
  ReadContext ctx{std::string(source), text, &resolver, onItemError};
  pugi::xml_node root = doc.document_element();
  // Checked before any field is read, so a document of another type leaves the record untouched.
  if (std::string_view(root.name()) != ops.typeName())
    return SerialResult::Fail({std::string(source), "", ctx.Line(root),
                               "the root element is '" + std::string(root.name()) + "', not '" + ops.typeName() + "'"});
  try {
    ReadValue(root, record, ops, "", ctx);
  } catch (const SerialException& e) {
    return SerialResult::Fail(e.error);
  }
  return SerialResult::Ok();
}

}  // namespace fp
