#pragma once
// The sanity rules a level must pass before it is published: saved under a name, a photo, at
// least two capture points with a blue and a red one, every capture point in a link, and every
// vehicle and turret spawner inside some capture point's protection ring. A failing rule gives its
// message and an action that takes the user to where the problem can be fixed. Saving is never
// blocked by them. Every rule reads only the objects that would be saved.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/map_editor_object.h"

namespace fp {

struct ValidationResult {
  std::string message;
  std::function<void()> openDetails;
  ValidationResult() : openDetails(DoNothing()) {}
  ValidationResult(std::string m, std::function<void()> action)
      : message(std::move(m)), openDetails(action ? std::move(action) : DoNothing()) {}
  static const ValidationResult empty;
  static const std::function<void()>& DoNothing();
};

class ValidationRule {
 public:
  virtual ~ValidationRule() = default;
  // Fills the result (empty when the rule passes); true when it passes.
  virtual bool Validate(ValidationResult& result) = 0;
  // One new rule of every kind, in their fixed order.
  static std::vector<std::unique_ptr<ValidationRule>> FindAll();

  // Where the details actions lead, set by the editor's interface; none does nothing.
  static inline std::function<void()> showNeighbourWindow;  // the level details on their neighbour tab
  static inline std::function<void()> showSaveDialog;
  static inline std::function<void()> switchToPhotoMode;
};

class AllNeighboursAssigned : public ValidationRule {
 public:
  static constexpr const char* MESSAGE = "Some neighbours are unassigned";
  bool Validate(ValidationResult& result) override;
};

// Every saved object of kind T lies within some saved capture point's protection ring.
template <class T>
class WithinProtectRange : public ValidationRule {
 public:
  explicit WithinProtectRange(std::string message) : message_(std::move(message)) {}
  bool Validate(ValidationResult& result) override;

 private:
  std::string message_;
};

class MeoTurretSpawner;
class MeoVehicleSpawner;

class AllTurretsWithinProtectRange : public WithinProtectRange<MeoTurretSpawner> {
 public:
  static constexpr const char* MESSAGE = "Some turrent spawners are not inside the protection ring of any capture point";
  AllTurretsWithinProtectRange() : WithinProtectRange(MESSAGE) {}
};

class AllVehiclesWithinProtectRange : public WithinProtectRange<MeoVehicleSpawner> {
 public:
  static constexpr const char* MESSAGE = "Some vehicle spawners are not inside the protection ring of any capture point";
  AllVehiclesWithinProtectRange() : WithinProtectRange(MESSAGE) {}
};

class AtleastTwoCapturePoints : public ValidationRule {
 public:
  static constexpr const char* MESSAGE = "The level must contain at-least two capture points";
  bool Validate(ValidationResult& result) override;
};

class BlueCapturePoint : public ValidationRule {
 public:
  static constexpr const char* MESSAGE = "A capture point must belong to the blue team";
  bool Validate(ValidationResult& result) override;
};

class HasName : public ValidationRule {
 public:
  static constexpr const char* MESSAGE = "A name is required (save level to disk)";
  bool Validate(ValidationResult& result) override;
};

class HasPhoto : public ValidationRule {
 public:
  static constexpr const char* MESSAGE = "A photo is required (snap one with the Photo tool)";
  // The preview picture beside the open level's file.
  static bool DescriptorHasIconFile();
  bool Validate(ValidationResult& result) override;
};

class RedCapturePoint : public ValidationRule {
 public:
  static constexpr const char* MESSAGE = "A capture point must belong to the red team";
  bool Validate(ValidationResult& result) override;
};

}  // namespace fp
