#pragma once
// The records a scripted game mode hands to its script's hooks; scripts read and write their
// fields (all but `difficulty`), and the mode reads them back after the hook.
#include <vector>

namespace fp {

struct SgmLoadoutAcceptedArgs {
  bool firstTime = true;
};

}  // namespace fp
