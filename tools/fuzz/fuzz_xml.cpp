// Records from XML (UTF-8 and UTF-16), whole and item by item, and what a read record writes
// reads back the same way.
#include "engine/serial/xml_serializer.h"
#include "fuzz_driver.h"
#include "fuzz_record.h"

// Runs two XML readers over the same input. FromXmlItemByItem goes first, with a callback that
// ignores the errors it is given; FromXml then decides whether the input goes on. A record it
// accepts is written with ToXml and must parse again, or the process aborts.
int main(int argc, char** argv) {
  using namespace fp;
  fuzz::Target t;
  t.name = "fp_fuzz_xml";
  XmlOptions utf16{XmlEncoding::Utf16, false, true};
  t.seeds = {fuzz::FromText(ToXml(fuzz::EdgeRecord())), fuzz::FromText(ToXml(fuzz::EdgeRecord(), utf16)),
             fuzz::FromText(ToXml(fuzz::Record{}))};
  t.dictionary = {"<", ">", "</", "/>", "<parts>", "<Part>", "</Part>", "&amp;", "&#0;", "&#xD800;", "<![CDATA[",
                  "INF", "NaN", "-INF", "18446744073709551616", "xsi:nil=\"true\"", "<!DOCTYPE a [<!ENTITY e \"x\">]>"};
  t.read = [](std::span<const uint8_t> in) {
    std::string_view bytes(reinterpret_cast<const char*>(in.data()), in.size());
    // Kept apart from r so that fields filled by the item-by-item read can't reach the record that
    // is written back.
    fuzz::Record lenient;
    FromXmlItemByItem(bytes, lenient, "fuzz.xml", [](const std::string&, size_t, const SerialError&) {});
    fuzz::Record r;
    if (!FromXml(bytes, r, "fuzz.xml")) return;
    // Uses the default options whatever encoding the input had, so the second read doesn't repeat
    // a UTF-16 input's encoding.
    std::string again = ToXml(r);
    fuzz::Record back;
    if (SerialResult res = FromXml(again, back, "again.xml"); !res) {
      std::fprintf(stderr, "a written record does not read back: %s\n%s\n", res.message().c_str(), again.c_str());
      std::abort();
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
