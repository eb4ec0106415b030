/*
 * Loads the whole help file into the label, byte for byte; without a label, a path or a file that
 * opens, the text stays unchanged.
 */
#include "editor/ui/help_ui.h"

#include <fstream>
#include <sstream>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {

void HelpUI::OnInitialize() {
  if (!label || content.empty()) return;
  std::ifstream in(Application::dataPath() + "/" + content, std::ios::binary);
  if (!in) {
    Log::Error("Help text not found: " + content);
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  label->SetText(text.str());
}

}  // namespace fp
