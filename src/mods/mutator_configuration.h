#pragma once
// A mutator's configuration: typed fields the player sets in the configuration menu and the
// mutator's scripts read by id. Each field turns its value into text for the saved match
// configuration and back. Numbers are written and read in the invariant form ("0.5", never "0,5"),
// so a file means the same on every machine.
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "MutatorConfigurationSortableField";
  virtual ~MutatorConfigurationSortableField() = default;
  // The field's value as stored text.
  virtual std::string SerializeValue() const = 0;
  // Reads stored text into the value; text that does not parse sets the type's zero (0, 0.0,
  // false) and gives false.
  virtual bool DeserializeValue(std::string_view text) = 0;

  std::string id;           // the key for scripts and storage (compared case-sensitively)
  std::string displayName;  // the row's label in the configuration menu
  int orderPriority = 0;    // rows are shown in ascending order

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("displayName", displayName);
    v("orderPriority", orderPriority);
  }
};

// A heading row: no value.
class MutatorConfigurationLabel : public MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "MutatorConfigurationLabel";
  std::string SerializeValue() const override { return {}; }
  bool DeserializeValue(std::string_view) override { return true; }
};

class IntegerConfigurationField : public MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "IntegerConfigurationField";
  std::string SerializeValue() const override;
  bool DeserializeValue(std::string_view text) override;
  int value = 0;
  template <class V>
  void Reflect(V& v) {
    MutatorConfigurationSortableField::Reflect(v);
    v("value", value);
  }
};

class FloatConfigurationField : public MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "FloatConfigurationField";
  std::string SerializeValue() const override;
  bool DeserializeValue(std::string_view text) override;
  float value = 0.0f;
  template <class V>
  void Reflect(V& v) {
    MutatorConfigurationSortableField::Reflect(v);
    v("value", value);
  }
};

class RangeConfigurationField : public MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "RangeConfigurationField";
  struct FieldData {
    static constexpr const char* TYPE_NAME = "RangeConfigurationField.FieldData";
    float value = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    bool wholeNumbers = false;
    template <class V>
    void Reflect(V& v) {
      v("value", value);
      v("min", min);
      v("max", max);
      v("wholeNumbers", wholeNumbers);
    }
  };
  // The value only; min, max and wholeNumbers stay as the template set them.
  std::string SerializeValue() const override;
  bool DeserializeValue(std::string_view text) override;
  FieldData value;
  template <class V>
  void Reflect(V& v) {
    MutatorConfigurationSortableField::Reflect(v);
    v("value", value);
  }
};

class StringConfigurationField : public MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "StringConfigurationField";
  std::string SerializeValue() const override { return value; }
  bool DeserializeValue(std::string_view text) override {
    value = std::string(text);
    return true;
  }
  std::string value;
  template <class V>
  void Reflect(V& v) {
    MutatorConfigurationSortableField::Reflect(v);
    v("value", value);
  }
};

class BoolConfigurationField : public MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "BoolConfigurationField";
  // "True" or "False"; reading takes "true" or "false" in any case, blanks around allowed.
  std::string SerializeValue() const override { return value ? "True" : "False"; }
  bool DeserializeValue(std::string_view text) override;
  bool value = false;
  template <class V>
  void Reflect(V& v) {
    MutatorConfigurationSortableField::Reflect(v);
    v("value", value);
  }
};

class DropdownConfigurationField : public MutatorConfigurationSortableField {
 public:
  static constexpr const char* TYPE_NAME = "DropdownConfigurationField";
  struct FieldData {
    static constexpr const char* TYPE_NAME = "DropdownConfigurationField.FieldData";
    int index = 0;  // the chosen label
    std::vector<std::string> labels;
    template <class V>
    void Reflect(V& v) {
      v("index", index);
      v("labels", labels);
    }
  };
  // The chosen index only; the labels stay as the template set them.
  std::string SerializeValue() const override;
  bool DeserializeValue(std::string_view text) override;
  FieldData value;
  template <class V>
  void Reflect(V& v) {
    MutatorConfigurationSortableField::Reflect(v);
    v("value", value);
  }
};

class MutatorConfiguration {
 public:
  static constexpr const char* TYPE_NAME = "MutatorConfiguration";
  std::vector<MutatorConfigurationLabel> labels;
  std::vector<IntegerConfigurationField> integers;
  std::vector<FloatConfigurationField> floats;
  std::vector<RangeConfigurationField> ranges;
  std::vector<StringConfigurationField> strings;
  std::vector<BoolConfigurationField> bools;
  std::vector<DropdownConfigurationField> dropdowns;

  // Labels, integers, floats, ranges, strings, bools, dropdowns, in this order.
  std::vector<MutatorConfigurationSortableField*> GetAllFields();
  std::vector<const MutatorConfigurationSortableField*> GetAllFields() const;
  // Labels count.
  bool HasAnyFields() const { return !GetAllFields().empty(); }

  template <class V>
  void Reflect(V& v) {
    v("labels", labels);
    v("integers", integers);
    v("floats", floats);
    v("ranges", ranges);
    v("strings", strings);
    v("bools", bools);
    v("dropdowns", dropdowns);
  }

  // Text forms shared with the configuration menu.
  static std::string FloatText(float value);
  // Whole-text parses in the invariant form, blanks around allowed; false when it does not parse.
  static bool ParseInt(std::string_view text, int& out);
  static bool ParseFloat(std::string_view text, float& out);
};

}  // namespace fp
