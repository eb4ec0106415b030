// The campaign save: a file that reads writes and reads back the same record; anything else is
// refused with a CampaignSaveError.
#include <cstdio>
#include <cstdlib>

#include "campaign/campaign_state.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"

// Reads each input as a save, writes the record out, reads that text again and aborts unless a
// second write gives identical text. The two reads treat CampaignSaveError differently: on the raw
// input it is an accepted refusal, on text that ToText produced it is a failure.
int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  CampaignState full;
  full.isPlayerTurn = true;
  full.turnNumber = 3;
  CampaignState::LevelState level;
  level.objectName = "Level Harbour";
  level.owner = 1;
  level.battalions = 3;
  level.tappedBattalions = 2;
  // The same level twice, so the seed also holds a repeated name, as does the list below.
  full.levels = {level, level};
  full.conquestBattleSourceLevelClickables = {"Level Harbour", "Level Harbour"};
  full.resources[0].availableResources[1] = 5;
  full.teamTechStatus[1].AddTechId("tank");
  full.ai.techTarget = AiState::TechTreeTarget(0, 1);
  fuzz::Target t;
  t.name = "fp_fuzz_campaign_save";
  t.seeds = {fuzz::FromText(full.ToText()), fuzz::FromText(CampaignState().ToText())};
  t.dictionary = {"<LevelState>", "</LevelState>", "<int>", "</int>", "<string>", "<owner>", "-1", "17", "<!DOCTYPE",
                  "&amp;", "<techTarget>"};
  t.read = [](std::span<const uint8_t> in) {
    const std::string bytes(in.begin(), in.end());
    std::shared_ptr<CampaignState> read;
    try {
      read = CampaignState::FromText(bytes, "fuzz.xml");
    } catch (const CampaignSaveError&) {
      return;
    }
    const std::string written = read->ToText();
    std::shared_ptr<CampaignState> back;
    try {
      back = CampaignState::FromText(written, "fuzz-written.xml");
    } catch (const CampaignSaveError& e) {
      std::fprintf(stderr, "a save that read does not read back: %s\n", e.what());
      std::abort();
    }
    // Compared with the first written text, not with the input, which may be laid out differently
    // and still be a valid save.
    if (back->ToText() != written) {
      std::fprintf(stderr, "a save that read writes differently the second time\n");
      std::abort();
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
