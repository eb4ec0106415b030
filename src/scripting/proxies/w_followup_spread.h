#pragma once
// A weapon's follow-up spread settings as scripts see them: the six follow-up fields of the
// weapon configuration, in the configuration's order.
namespace fp {

struct WFollowupSpread {
  float spreadGain = 0.0f;
  float maxSpreadHip = 0.0f;
  float maxSpreadAim = 0.0f;
  float spreadStayTime = 0.0f;
  float spreadDissipateTime = 0.0f;
  float proneMultiplier = 0.0f;
};

}  // namespace fp
