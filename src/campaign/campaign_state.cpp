/*
 * Takes a snapshot of the board, turns it into XML on disk and back, and resolves the AI's
 * technology target. The snapshot copies names and counts from live objects, not pointers, so the
 * record does not depend on the scene staying loaded. Serialize sends the text through a flushed
 * temporary file, a backup copy and a rename, and reports failure by its return value. Reading
 * runs from Deserialize through FromText to Validate and reports failure by throwing. The AI
 * target is a pair of indices, looked up in the tree list on demand.
 */
#include "campaign/campaign_state.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "campaign/campaign_base.h"
#include "campaign/level_clickable.h"
#include "campaign/soldier_miniature.h"
#include "campaign/tech_tree.h"
#include "engine/io/file.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/serial/xml_serializer.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Writes `bytes` to `temp`, flushed to disk; false with the reason in `error`. With a cut-off it
// stops after that many bytes, as a process killed while writing would.
bool WriteFlushed(const std::string& temp, const std::string& bytes, long long cutOff, std::string& error) {
  // Mode "wb" empties a temporary file left behind by an interrupted write.
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = "cannot create " + temp;
    return false;
  }
  // A negative cut-off means the whole text. With 500 bytes, a cut-off of 10 writes 10 and one of
  // 900 writes all 500.
  const size_t count = cutOff >= 0 ? std::min(bytes.size(), static_cast<size_t>(cutOff)) : bytes.size();
  // The order matters: fflush hands the stdio buffer to the system, and fsync then forces it to
  // disk, so the later rename cannot expose a save whose bytes were never stored.
  const bool written = std::fwrite(bytes.data(), 1, count, f) == count && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  // Closed even after a failed write, so the handle is released; closing can itself report an
  // error.
  const bool closed = std::fclose(f) == 0;
  // Any cut-off counts as a failure, even one past the end of the text, so Serialize stops before
  // it touches the backup or the save.
  if (cutOff >= 0) {
    error = "the write was interrupted after " + std::to_string(count) + " bytes";
    return false;
  }
  if (!written || !closed) {
    error = "cannot write " + temp;
    return false;
  }
  return true;
}

}  // namespace

CampaignState::LevelState::LevelState(const LevelClickable& level)
    : objectName(level.gameObject() ? level.gameObject()->name() : std::string()),
      owner(level.owner),
      battalions(static_cast<int>(level.soldiers.size())),
      tappedBattalions(0) {
  // An empty reference counts as a battalion but never as tapped, so tappedBattalions cannot
  // exceed battalions, which Validate demands on reading.
  for (const Ref<SoldierMiniature>& s : level.soldiers)
    if (s && s->isTapped) ++tappedBattalions;
}

CampaignState::CampaignState() : resources(2), teamTechStatus(2) {}

// Replaces only the territory records and the battle flag; turn, resources, technologies and AI
// target stay as they were.
void CampaignState::CacheState(const CampaignBase& board, bool inBattle) {
  levels.clear();
  for (const Ref<LevelClickable>& level : board.levels)
    if (level) levels.emplace_back(*level);
  isInBattle = inBattle;
}

void CampaignState::SaveStartLevelClickable(const LevelClickable& level) {
  battleDestinationLevelClickable = level.gameObject() ? level.gameObject()->name() : std::string();
}

// A miniature without a territory still adds an empty name, so list positions match the
// miniatures: two from A and a null give "A", "A", "".
void CampaignState::SaveConquestAttackSource(const std::vector<SoldierMiniature*>& soldiers) {
  conquestBattleSourceLevelClickables.clear();
  for (const SoldierMiniature* s : soldiers) {
    const LevelClickable* level = s ? s->level.get() : nullptr;
    conquestBattleSourceLevelClickables.push_back(level && level->gameObject() ? level->gameObject()->name() : std::string());
  }
}

std::string CampaignState::ToText() const { return ToXml(*this); }

bool CampaignState::Serialize(const std::string& path) const {
  try {
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // Kept beside the save so that the rename stays within one file system.
    const std::string temp = path + ".tmp";
    std::string error;
    if (!WriteFlushed(temp, ToText(), interruptWriteAfterBytes, error)) throw std::runtime_error(error);
    // The last good save becomes the backup before the new one replaces it.
    if (fs::exists(target)) {
      // The backup also goes through a temporary file, so a copy cut short does not damage the
      // older backup. Copying rather than moving keeps the save under its own name until the final
      // rename.
      const std::string backupTemp = path + BACKUP_SUFFIX + ".tmp";
      fs::copy_file(target, backupTemp, fs::copy_options::overwrite_existing);
      fs::rename(backupTemp, path + BACKUP_SUFFIX);
    }
    fs::rename(temp, target);
    return true;
  } catch (const std::exception& e) {
    Log::Error("Could not write the campaign save " + path + ": " + e.what());
    return false;
  }
}

std::shared_ptr<CampaignState> CampaignState::Deserialize(const std::string& path) {
  if (!File::Exists(path)) throw CampaignSaveError(path + ": the campaign save does not exist");
  std::vector<uint8_t> raw;
  try {
    raw = File::ReadAllBytes(path);
  } catch (const std::exception& e) {
    // Read errors are rethrown as CampaignSaveError, so callers have one type to catch.
    throw CampaignSaveError(path + ": " + e.what());
  }
  return FromText(std::string(raw.begin(), raw.end()), path);
}

std::shared_ptr<CampaignState> CampaignState::FromText(const std::string& bytes, const std::string& source) {
  // The reader knows elements, text and the standard character references only; a document type
  // (the way to declare entities or outside files) is refused outright.
  if (bytes.find("<!DOCTYPE") != std::string::npos || bytes.find("<!ENTITY") != std::string::npos)
    throw CampaignSaveError(source + ": a campaign save may not declare a document type or entities");
  auto state = std::make_shared<CampaignState>();
  if (SerialResult r = FromXml(bytes, *state, source); !r) throw CampaignSaveError(r.message());
  // The record is returned only after this passes; a bad value throws and the half-checked state
  // is discarded.
  state->Validate(source);
  return state;
}

void CampaignState::Validate(const std::string& source) {
  // It throws, so later checks can rely on earlier ones having passed.
  auto fail = [&source](const std::string& what) { throw CampaignSaveError(source + ": " + what); };
  if (turnNumber < -1) fail("turnNumber " + std::to_string(turnNumber) + " is below -1");
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelState& l = levels[i];
    const std::string at = "levels[" + std::to_string(i) + "] (" + l.objectName + ")";
    if (l.owner < -1 || l.owner > 1) fail(at + " has the owner " + std::to_string(l.owner) + "; owners are -1, 0 or 1");
    if (l.battalions < 0 || l.battalions > MAX_BATTALIONS_PER_LEVEL)
      fail(at + " has " + std::to_string(l.battalions) + " battalions; a territory holds 0 to 3");
    if (l.tappedBattalions < 0 || l.tappedBattalions > l.battalions)
      fail(at + " has " + std::to_string(l.tappedBattalions) + " tapped battalions of " + std::to_string(l.battalions));
  }
  // Checked before the resize, which would silently drop surplus teams. A shorter list is filled
  // with default entries.
  if (resources.size() > 2) fail("resources lists " + std::to_string(resources.size()) + " teams; there are 2");
  resources.resize(2);
  for (size_t t = 0; t < resources.size(); ++t) {
    for (auto* slots : {&resources[t].resourceGain, &resources[t].availableResources}) {
      if (slots->size() > static_cast<size_t>(ConquestTeamResources::RESOURCES_MAX_COUNT))
        fail("resources[" + std::to_string(t) + "] has " + std::to_string(slots->size()) +
             " resource slots; there are at most 16");
      // Pads short lists with zeros: with 16 slots, a list of 5 gains eleven.
      slots->resize(ConquestTeamResources::RESOURCES_MAX_COUNT, 0);
    }
  }
  if (teamTechStatus.size() > 2) fail("teamTechStatus lists " + std::to_string(teamTechStatus.size()) + " teams; there are 2");
  teamTechStatus.resize(2);
  // Runs after the resize so that added entries are normalized too.
  for (TechStatus& s : teamTechStatus) s.Normalize();
}

std::string CampaignState::GetSavePath() {
  const std::string folder = Application::persistentDataPath() + "/Saves/";
  try {
    Directory::CreateDirectory(folder);
  } catch (const std::exception& e) {
    // Logged only: the path is still returned, and a later write there reports its own failure.
    Log::Error(std::string("Could not create the save folder: ") + e.what());
  }
  return folder;
}

std::string CampaignState::GetAutoSavePath() { return GetSavePath() + AUTO_SAVE_FILE_NAME; }

// Asking also creates the save folder when it is missing, through GetSavePath.
bool CampaignState::AutoSaveFileExists() { return File::Exists(GetAutoSavePath()); }

// ---- AiState ----

const TechTreeEntry* AiState::GetTargetTech() const {
  static const std::vector<std::shared_ptr<TechTree>> none;
  const CampaignBase* board = CampaignBase::instance.get();
  // Without a board the empty list is searched, which gives null.
  return GetTargetTech(board ? board->aiTeamTechTrees : none);
}

const TechTreeEntry* AiState::GetTargetTech(const std::vector<std::shared_ptr<TechTree>>& trees) const {
  if (!techTarget) return nullptr;
  const int t = techTarget->techTreeIndex, e = techTarget->entryIndex;
  // The sign is tested before the cast, as -1 would become a huge size_t. The default target of
  // -1, -1 therefore gives null.
  if (t < 0 || t >= static_cast<int>(trees.size()) || !trees[static_cast<size_t>(t)]) return nullptr;
  const TechTree& tree = *trees[static_cast<size_t>(t)];
  if (e < 0 || e >= static_cast<int>(tree.entries.size())) return nullptr;
  // Points into the tree's own entries, so it is valid only as long as they are.
  return &tree.entries[static_cast<size_t>(e)];
}

void AiState::SetTargetTech(const TechTreeEntry* entry) {
  static const std::vector<std::shared_ptr<TechTree>> none;
  const CampaignBase* board = CampaignBase::instance.get();
  SetTargetTech(entry, board ? board->aiTeamTechTrees : none);
}

void AiState::SetTargetTech(const TechTreeEntry* entry, const std::vector<std::shared_ptr<TechTree>>& trees) {
  if (!entry) {
    techTarget.reset();
    return;
  }
  for (size_t t = 0; t < trees.size(); ++t) {
    // Null trees are skipped but still counted, so the index fits the same list in GetTargetTech.
    // Entry 4 of the second tree is stored as 1, 4.
    if (!trees[t]) continue;
    const int index = trees[t]->IndexOf(entry);
    if (index >= 0) {
      techTarget = TechTreeTarget(static_cast<int>(t), index);
      return;
    }
  }
  // An entry of no AI tree: no target that could be found again.
  techTarget = TechTreeTarget();
}

namespace {
// The run's reset ends a test's interrupted save writes.
const bool kCampaignStateReset = RunReset::Add("CampaignState", [] {
  // The value is static and would otherwise cut short later saves in the same process; -1 restores
  // full writes.
  CampaignState::interruptWriteAfterBytes = -1;
});
}  // namespace

}  // namespace fp
