// Animator controller documents, then a few updates of an animator that plays one.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"

// Parses each input as controller JSON and, when a controller comes back, plays it on a new actor
// for four frames. Text that yields no controller returns before the engine is touched. Every
// accepted input resets the engine first, so objects made for one input do not carry over to the
// next.
int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  fuzz::Target t;
  t.name = "fp_fuzz_anim";
  t.seeds = {fuzz::FromText(R"({"name": "soldier",
    "parameters": [{"name": "speed", "type": "float", "default": 0.5}, {"name": "fire", "type": "trigger"}],
    "clips": {"Walk": {"length": 1, "loop": true,
              "curves": [{"path": "Hips", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1, 0, 0], [1, 0]]}],
              "events": [{"time": 0.5, "function": "Step"}]}},
    "humanoid": {"Hips": "Hips"},
    "layers": [{"name": "Base", "defaultState": "Idle",
      "states": [{"name": "Idle", "length": 1, "loop": true, "events": [{"normalizedTime": 0.25, "function": "Tick"}]},
                 {"name": "Run", "clip": "Walk", "speed": 2},
                 {"name": "Fire", "length": 0.2}],
      "anyState": [{"to": "Fire", "conditions": [{"parameter": "fire"}]}],
      "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1,
                       "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]},
                      {"from": "Fire", "to": "Idle", "hasExitTime": true, "exitTime": 0.9}]},
      {"name": "Upper", "weight": 0.5, "ikPass": true, "states": [{"name": "Aim", "length": 2, "loop": true}]}]})")};
  t.dictionary = {"1e20", "1e-30", "-1e38", "1e39", "0", "-1", "[", "]", "{", "}", "\"speed\": ", "\"length\": ",
                  "\"loop\": true", "\"exitTime\": "};
  t.read = [](std::span<const uint8_t> in) {
    std::string_view text(reinterpret_cast<const char*>(in.data()), in.size());
    auto controller = RuntimeAnimatorController::FromJson(text, "fuzz.json");
    if (!controller) return;
    Engine::Reset();
    GameObject* go = GameObject::Create("actor");
    // Matches the seed's curve path and humanoid entry, which both say Hips, so the clip has a
    // child to move.
    GameObject::Create("Hips")->transform()->SetParent(go->transform(), false);
    auto* animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // 1.0 exceeds the seed's 0.1 threshold for Idle to Run, and the trigger meets the anyState
    // condition; a mutated controller may declare neither parameter.
    animator->SetFloat("speed", 1.0f);
    animator->SetTrigger("fire");
    // Four steps of 0.05 s cover 0.2 s, the length of the seed's Fire state.
    Engine::RunFrames(4, 0.05f);
  };
  return fuzz::Run(argc, argv, std::move(t));
}
