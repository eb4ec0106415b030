// Object template documents.
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/serial/template_loader.h"
#include "fuzz_driver.h"

// Fuzzes the template loader with mutations of one nested JSON template. The result of a load is
// ignored and no exception is caught here, so the loader has to deal with broken documents itself.
int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  fuzz::Target t;
  t.name = "fp_fuzz_templates";
  t.seeds = {fuzz::FromText(R"({"name": "Crate", "tag": "Prop", "layer": 3, "static": true,
      "transform": {"position": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 90, "z": 0}, "scale": {"x": 1, "y": 1, "z": 1}},
      "children": [{"name": "Lid", "active": false, "children": [{"name": "Handle"}]}, {"name": "Base"}]})")};
  t.dictionary = {"{\"name\": \"A\", \"children\": [", "]}", "\"layer\": 99", "\"components\": [{\"type\": \"X\"}]"};
  t.read = [](std::span<const uint8_t> in) {
    // Comes before each load so that an input starts from a reset engine, not from what the
    // previous one loaded.
    Engine::Reset();
    TemplateLoader::LoadText(std::string_view(reinterpret_cast<const char*>(in.data()), in.size()), "fuzz.json");
  };
  return fuzz::Run(argc, argv, std::move(t));
}
