// The soldier templates as content: a broken soldier document is reported with its file and its
// fault, and the other documents of the folder still load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/object/template_library.h"
#include "engine/runtime/application.h"
#include "engine/serial/template_loader.h"
#include "support/soldier_fixture.h"

namespace fp::test {
namespace {

class SoldierContent : public SoldierTest {};

TEST_F(SoldierContent, ABrokenSoldierDocumentIsNamedAndTheRestLoads) {
  TemplateLibrary::Clear();
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(dataDir()) / "templates";
  fs::create_directories(folder);
  fs::copy_file(fs::path(Application::dataPath()) / "templates" / "soldier_eagle.json", folder / "soldier_eagle.json");
  std::ifstream in(fs::path(Application::dataPath()) / "templates" / "soldier_vorn.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string broken = text.str();
  // The ragdoll names a body that the template does not have.
  const std::string from = "\"ragdollObject\": \"/Ragdoll\"", to = "\"ragdollObject\": \"/Limbs\"";
  ASSERT_NE(broken.find(from), std::string::npos);
  broken.replace(broken.find(from), from.size(), to);
  std::ofstream(folder / "soldier_vorn.json") << broken;

  TemplateLoadResult r = TemplateLoader::LoadFolder(folder);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].file.find("soldier_vorn.json"), std::string::npos);
  EXPECT_NE(r.errors[0].message.find("Limbs"), std::string::npos) << r.errors[0].message;
  EXPECT_EQ(r.errors[0].field, "Soldier Vorn.ActiveRaggy.ragdollObject");
  EXPECT_EQ(TemplateLibrary::Find("Soldier Vorn"), nullptr);
  ASSERT_NE(TemplateLibrary::Find("Soldier Eagle"), nullptr);
  EXPECT_FALSE(SpawnSoldier("Soldier Eagle", Vector3())->dead);
}

}  // namespace
}  // namespace fp::test
