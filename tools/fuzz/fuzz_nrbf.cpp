// MS-NRBF streams.
#include "engine/io/io_error.h"
#include "engine/io/nrbf.h"
#include "fuzz_driver.h"

// Fuzzes the NRBF reader with mutations of one small object graph that NrbfWriter turns into
// bytes. The graph mixes primitives, strings, arrays and references. An IoError is an ordinary
// refusal; another exception type would leave the callback.
int main(int argc, char** argv) {
  using namespace fp;
  NrbfDocument doc;
  doc.root = doc.NewClass("Save", "Game");
  NrbfObject* list = doc.NewArray(NrbfType::Class("Save+Entry", "Game"));
  // The list is attached while still empty; the loop below fills it through the same pointer,
  // before the document is written.
  doc.root->Add("entries", NrbfType::Class("Save+Entry[]", "Game"), list);
  doc.root->Add("title", NrbfType::String(), std::string("a title"));
  NrbfObject* names = doc.NewArray(NrbfType::StringArray());
  names->elements = {std::string("x"), std::monostate{}, std::monostate{}, std::string("y")};
  doc.root->Add("names", NrbfType::StringArray(), names);
  for (int i = 0; i < 3; ++i) {
    NrbfObject* e = doc.NewClass("Save+Entry", "Game");
    e->Add("id", NrbfType::Primitive(NrbfPrimitiveType::Int32), int32_t(i));
    e->Add("score", NrbfType::Primitive(NrbfPrimitiveType::Double), 1.5 * i);
    // Points back to the root and so makes the graph cyclic: root, entries, entry, owner, root.
    e->Add("owner", NrbfType::Class("Save", "Game"), doc.root);
    list->elements.push_back(e);
  }
  fuzz::Target t;
  t.name = "fp_fuzz_nrbf";
  t.seeds = {NrbfWriter::Write(doc)};
  // Tokens that contain zero bytes need their length given, or the string would stop at the first
  // zero.
  t.dictionary = {std::string("\x09\x01\x00\x00\x00", 5), std::string("\x0A"), std::string("\x0E\xFF\xFF\xFF\x7F", 5),
                  std::string("\x01\x05\x00\x00\x00\x02\x00\x00\x00", 9), std::string("\xFF\xFF\xFF\x7F")};
  t.read = [](std::span<const uint8_t> in) {
    try {
      NrbfReader::Read(in);
    } catch (const IoError&) {
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
