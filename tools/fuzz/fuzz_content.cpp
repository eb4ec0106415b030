// The built-in content documents as a modder or a damaged copy may leave them: templates, maps,
// scenes, animator controllers and the text table. Each input is one document after a header line
// naming its kind and file ("t templates/managers.json", "m maps/island.json", "s scenes/Start.json",
// "a animators/soldier.json", "x localisation/texts.json"). A template replaces its file among the
// other built-in templates and its objects are made and run for a few frames; a map or a scene is
// built over the built-in templates as the game builds it and run; a controller drives an
// animator; the text table is read from a file as the game reads it. The seeds are the documents
// of content/ and the damaged ones that once crashed or stalled the game.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/game_content.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/serial/template_loader.h"
#include "engine/startup/engine_startup.h"
#include "core/multi_lang_const.h"
#include "fuzz_driver.h"

namespace fs = std::filesystem;

namespace {

using fp::TemplateLoader;

// The built-in templates by file (relative to the content folder), read once.
std::map<std::string, std::string> builtInTemplates;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fp::fuzz::Bytes Seed(char kind, const std::string& file, const std::string& text) {
  return fp::fuzz::FromText(std::string(1, kind) + " " + file + "\n" + text);
}

// A seed with one damage applied: the first `from` replaced by `to` (or the text cut to its first
// half when `from` is empty).
fp::fuzz::Bytes Damaged(char kind, const std::string& file, const std::string& from, const std::string& to) {
  std::string text = ReadText(fs::path(fp::Application::dataPath()) / file);
  if (from.empty()) text.resize(text.size() / 2);
  else if (size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  else {
    // The document changed: the seed would be the undamaged one.
    std::fprintf(stderr, "fuzz: %s no longer holds '%s'; update the damaged seed\n", file.c_str(), from.c_str());
    std::exit(2);
  }
  return Seed(kind, file, text);
}

void RunFrames() { fp::Engine::RunFrames(3, 1.0f / 60.0f); }

// Every built-in template but the one of `file`, as the start-up loads them.
void LoadBuiltInsExcept(const std::string& file) {
  std::vector<TemplateLoader::Document> docs;
  for (const auto& [name, text] : builtInTemplates)
    if (name != file) docs.push_back({name, text});
  TemplateLoader::LoadDocuments(docs);
}

void ReadTemplate(const std::string& file, std::string_view text) {
  fp::Engine::Reset();
  LoadBuiltInsExcept(file);
  fp::TemplateLoadResult r = TemplateLoader::LoadText(text, file);
  for (fp::GameObject* t : r.templates)
    if (t) fp::Instantiate(t);
  RunFrames();
}

void ReadScene(const std::string& file, std::string_view text) {
  fp::Engine::Reset();
  LoadBuiltInsExcept("");
  fp::TemplateLoadResult r = TemplateLoader::LoadText(text, file);
  if (r.templates.size() != 1 || !r.templates.front()) return;
  // As the game builds a scene: the document copied whole, its children the scene's roots.
  fp::GameObject* copy = fp::Instantiate(r.templates.front());
  if (!copy) return;
  std::vector<fp::Transform*> roots = copy->transform()->children();
  for (fp::Transform* t : roots) t->SetParent(nullptr, false);
  fp::Object::DestroyImmediate(copy);
  RunFrames();
}

void ReadController(const std::string& file, std::string_view text) {
  auto controller = fp::RuntimeAnimatorController::FromJson(text, file);
  if (!controller) return;
  fp::Engine::Reset();
  fp::GameObject* go = fp::GameObject::Create("actor");
  auto* animator = go->AddComponent<fp::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  RunFrames();
}

void ReadTable(std::string_view text) {
  static const fs::path path = fs::temp_directory_path() / ("fp_fuzz_content_" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::vector<fp::multiLangConst::Row> rows;
  (void)fp::multiLangConst::ReadTable(path.string(), rows);
}

void Read(std::span<const uint8_t> in) {
  std::string_view all(reinterpret_cast<const char*>(in.data()), in.size());
  const size_t end = all.find('\n');
  std::string_view header = all.substr(0, end == std::string_view::npos ? all.size() : end);
  std::string_view text = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
  const char kind = header.empty() ? 't' : header[0];
  const std::string file(header.size() > 2 ? header.substr(2) : std::string_view());
  switch (kind) {
    case 'm':
    case 's': ReadScene(file, text); break;
    case 'a': ReadController(file, text); break;
    case 'x': ReadTable(text); break;
    default: ReadTemplate(file, text); break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  StartEngineLibraries();
  GameContent::RegisterComponents();
  const fs::path content = Application::dataPath();
  fuzz::Target t;
  t.name = "fp_fuzz_content";
  t.maxSize = 2 << 20;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(content / "templates", ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json")
      builtInTemplates[fs::relative(it->path(), content).string()] = ReadText(it->path());
  // A few templates as seeds (all of them would make each pass over the seeds long): the managers,
  // a soldier, a weapon, a vehicle and the match HUD.
  for (const char* file : {"templates/managers.json", "templates/catalogue/barrett_m28a.json", "templates/ingame_ui.json"})
    if (auto found = builtInTemplates.find(file); found != builtInTemplates.end()) t.seeds.push_back(Seed('t', file, found->second));
  for (const auto& [file, text] : builtInTemplates)
    if (file.find("soldier") != std::string::npos || file.find("jeep") != std::string::npos) {
      t.seeds.push_back(Seed('t', file, text));
      break;
    }
  for (const char* folder : {"maps", "scenes"})
    for (const auto& e : fs::directory_iterator(content / folder, ec))
      if (e.path().extension() == ".json" && e.file_size(ec) <= t.maxSize)
        t.seeds.push_back(Seed(folder[0], fs::relative(e.path(), content).string(), ReadText(e.path())));
  for (const auto& e : fs::directory_iterator(content / "animators", ec))
    if (e.path().extension() == ".json") t.seeds.push_back(Seed('a', fs::relative(e.path(), content).string(), ReadText(e.path())));
  t.seeds.push_back(Seed('x', "localisation/texts.json", ReadText(content / "localisation/texts.json")));
  // The damaged documents that crashed or stalled the game.
  t.seeds.push_back(Damaged('t', "templates/catalogue/barrett_m28a.json", "\"aimFov\": 15", "\"aimFov\": null"));
  t.seeds.push_back(Damaged('t', "templates/managers.json", "", ""));
  for (const char* scene : {"scenes/Start.json", "scenes/MainMenu.json", "scenes/GameLogin.json", "scenes/LoadingScreen.json"})
    t.seeds.push_back(Damaged('s', scene, "", ""));
  t.seeds.push_back(Damaged('m', "maps/island.json", "", ""));
  // A terrain whose grid is larger than its heights, and one with no height.
  t.seeds.push_back(Damaged('m', "maps/urban.json", "\"depth\": 41", "\"depth\": 1000000"));
  t.seeds.push_back(Damaged('m', "maps/island.json", "\"y\": 12.0,", "\"y\": 0.0,"));

  t.dictionary = {"null", "0", "-1", "1e300", "-1e300", "4294967296", "NaN", "\"\"", "[]", "{}", "true",
                  "\"name\": ", "\"components\": [", "\"children\": [", "]}", "\"type\": \"", "\"fields\": {"};
  t.read = Read;
  return fuzz::Run(argc, argv, std::move(t));
}
