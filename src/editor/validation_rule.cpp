/*
 * Builds the list of sanity rules and checks each against the objects a save would write or the
 * path of the open level. Each Validate first sets the result to empty, so a pass leaves no
 * message, and a failure replaces it with a message and a details action. Actions that lead into
 * the interface go through static hooks, which are looked up when the action runs and cleared by
 * the run's reset.
 */
#include "editor/validation_rule.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "editor/map_editor.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_vehicle_spawner.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {

// The function-local static is built on first use, so the static `empty` below can be constructed
// from it whatever the initialisation order.
const std::function<void()>& ValidationResult::DoNothing() {
  static const std::function<void()> nothing = [] {};
  return nothing;
}
const ValidationResult ValidationResult::empty{};

namespace {

// Runs a details action set by the interface, if any.
std::function<void()> Forward(const std::function<void()>* hook) {
  // Captures the hook's address, not its current function, so a hook set or cleared after
  // validation still counts. The pointer must outlive the action, which holds for the static
  // hooks.
  return [hook] {
    if (*hook) (*hook)();
  };
}

bool HasOwner(SpawnPoint::Team team) {
  for (MeoCapturePoint* p : MapEditorObject::FindObjectsToSave<MeoCapturePoint>())
    if (p->owner == team) return true;
  return false;
}

template <class T>
std::unique_ptr<ValidationRule> Make() {
  return std::make_unique<T>();
}

}  // namespace

std::vector<std::unique_ptr<ValidationRule>> ValidationRule::FindAll() {
  using Maker = std::unique_ptr<ValidationRule> (*)();
  // A rule runs only if it is listed here, and the table's order is the order of the returned
  // rules.
  static const Maker makers[] = {Make<AllNeighboursAssigned>, Make<AllTurretsWithinProtectRange>, Make<AllVehiclesWithinProtectRange>,
                                 Make<AtleastTwoCapturePoints>, Make<BlueCapturePoint>,           Make<HasName>,
                                 Make<HasPhoto>,               Make<RedCapturePoint>};
  std::vector<std::unique_ptr<ValidationRule>> rules;
  for (Maker make : makers) {
    // A rule that fails to construct is logged and left out, and the others are still made.
    try {
      rules.push_back(make());
    } catch (const std::exception& e) {
      Log::Exception(e, "Unable to create a sanity rule");
    }
  }
  return rules;
}

bool AllNeighboursAssigned::Validate(ValidationResult& result) {
  result = ValidationResult::empty;
  std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();
  // Starts with every point and strikes off both ends of each link. With points A, B and C and one
  // link A-B, C remains and the rule fails; with no points it passes.
  std::vector<MeoCapturePoint*> unassigned = points;
  for (MeoCapturePoint* p : points)
    for (const MeoCapturePoint::Neighbour& n : p->GetNeighbours())
      std::erase_if(unassigned, [&](MeoCapturePoint* q) { return q == n.capturePointA || q == n.capturePointB; });
  if (unassigned.empty()) return true;
  result = ValidationResult(MESSAGE, Forward(&showNeighbourWindow));
  return false;
}

template <class T>
bool WithinProtectRange<T>::Validate(ValidationResult& result) {
  result = ValidationResult::empty;
  const std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();
  std::vector<Ref<SelectableObject>> outside;
  for (T* o : MapEditorObject::FindObjectsToSave<T>()) {
    const Vector3 at = o->transform()->position();
    bool inside = false;
    // The distance includes height and the edge counts as inside: an offset of (6, 8, 0) has
    // length 10 and passes a protectRange of 10. Without capture points every spawner is outside.
    for (MeoCapturePoint* p : points) inside |= (p->transform()->position() - at).magnitude() <= p->protectRange;
    if (!inside) outside.emplace_back(o->GetSelectableObject());
  }
  if (outside.empty()) return true;
  // The action can run well after the check, so it holds Refs and resolves them then, dropping
  // those that no longer give an object.
  result = ValidationResult(message_, [outside] {
    MapEditor* editor = MapEditor::instance.get();
    if (!editor) return;
    std::vector<SelectableObject*> objects;
    for (const Ref<SelectableObject>& s : outside)
      if (SelectableObject* o = s.get()) objects.push_back(o);
    editor->SetSelection(Selection(objects));
    if (editor->tools) editor->tools->SwitchToNoopTool();
  });
  return false;
}

// The template's body is visible only in this file, so each spawner kind needs an instantiation
// here to link.
template class WithinProtectRange<MeoTurretSpawner>;
template class WithinProtectRange<MeoVehicleSpawner>;

bool AtleastTwoCapturePoints::Validate(ValidationResult& result) {
  result = ValidationResult::empty;
  if (MapEditorObject::FindObjectsToSave<MeoCapturePoint>().size() > 1) return true;
  // The constructor turns the null action into DoNothing, so openDetails can be called without a
  // test.
  result = ValidationResult(MESSAGE, nullptr);
  return false;
}

bool BlueCapturePoint::Validate(ValidationResult& result) {
  result = ValidationResult::empty;
  if (HasOwner(SpawnPoint::Team::Blue)) return true;
  result = ValidationResult(MESSAGE, nullptr);
  return false;
}

bool RedCapturePoint::Validate(ValidationResult& result) {
  result = ValidationResult::empty;
  if (HasOwner(SpawnPoint::Team::Red)) return true;
  result = ValidationResult(MESSAGE, nullptr);
  return false;
}

bool HasName::Validate(ValidationResult& result) {
  result = ValidationResult::empty;
  if (MapEditor::HasDescriptorFilePath()) return true;
  result = ValidationResult(MESSAGE, Forward(&showSaveDialog));
  return false;
}

bool HasPhoto::DescriptorHasIconFile() {
  if (!MapEditor::HasDescriptorFilePath()) return false;
  std::error_code ec;
  // The suffix is added to the whole file name, so "a.map" looks for "a.map.png". With the error
  // code, a failed query counts as no photo instead of throwing.
  return std::filesystem::is_regular_file(MapEditor::descriptorFilePath + ".png", ec);
}

bool HasPhoto::Validate(ValidationResult& result) {
  result = ValidationResult::empty;
  if (DescriptorHasIconFile()) return true;
  result = ValidationResult(MESSAGE, Forward(&switchToPhotoMode));
  return false;
}

namespace {
// The run's reset drops the details actions the editor's interface set.
const bool kValidationRuleReset = RunReset::Add("ValidationRule", [] {
  // Results still held keep working, because Forward tests the hook before calling it.
  ValidationRule::showNeighbourWindow = nullptr;
  ValidationRule::showSaveDialog = nullptr;
  ValidationRule::switchToPhotoMode = nullptr;
});
}  // namespace

}  // namespace fp
