/*
 * Creates and clones placed templates, and points the property editor at the component that holds
 * the editable values. Create looks the GUID up in the scene's assistant, then either instantiates
 * the template itself or makes an object that renders a copy of it, as the template's own
 * assistant says. In both cases the edited component belongs to the placed object, and the GUID is
 * stored last for Clone to start from.
 */
#include "editor/meo_prefab.h"

#include <typeinfo>

#include "editor/go_property_provider.h"
#include "editor/map_editor_assistant.h"
#include "editor/meo_avoidance_box.h"
#include "editor/meo_prefab_assistant.h"
#include "editor/property_provider.h"
#include "engine/object/transform.h"

namespace fp {

namespace {

// The component of the same type as `like` below `root`, or none.
Component* SameTypeIn(GameObject& root, const Component& like) {
  // The exact runtime type must match, so a derived class does not count; with several matches the
  // first one found is used.
  for (Component* c : root.GetComponentsInChildren<Component>(true))
    if (typeid(*c) == typeid(like)) return c;
  return nullptr;
}

// A null target leaves the object's existing provider in place.
void UseProvider(MeoPrefab& object, Component* target) {
  if (!target) return;
  // The old provider must be gone at once, not at a later point in the frame, so that a lookup by
  // the base type finds the new one.
  if (PropertyProvider* old = object.gameObject()->GetComponent<PropertyProvider>()) Object::DestroyImmediate(old);
  object.gameObject()->AddComponent<GoPropertyProvider>()->SetTarget(target);
}

}  // namespace

MeoPrefab* MeoPrefab::Create(const std::string& assetGuid, Transform* parent) {
  MapEditorAssistant* scene = MapEditorAssistant::instance.get();
  // An unknown GUID gives no template; the object is then made by the second branch below, with an
  // empty name.
  GameObject* templ = scene ? scene->GetPrefab(AssetId{assetGuid}) : nullptr;
  MeoPrefabAssistant* assistant = templ ? templ->GetComponentInChildren<MeoPrefabAssistant>(true) : nullptr;
  MeoPrefab* object = nullptr;
  if (templ && assistant && assistant->instantiatePrefab) {
    object = MapEditorObject::Instantiate<MeoPrefab>(*templ, assistant->inEditorRendering.get(), templ->name(), parent);
    // The template's assistant only tells that there is an editable component; the target itself
    // is read from the instance's own assistant.
    if (assistant->serializedObject)
      if (auto* own = object->gameObject()->GetComponentInChildren<MeoPrefabAssistant>(true)) UseProvider(*object, own->serializedObject.get());
  } else {
    object = MapEditorObject::Create<MeoPrefab>(templ, templ ? templ->name() : "", parent, true);
    // The copy's own component holds the values, so the template stays untouched.
    if (assistant && assistant->serializedObject)
      if (PrefabRenderer* r = object->GetPrefabRenderer(); r && r->rendering())
        UseProvider(*object, SameTypeIn(*r->rendering(), *assistant->serializedObject));
  }
  object->assetId = assetGuid;
  return object;
}

MapEditorObject* MeoPrefab::Clone() {
  MeoPrefab* clone = Create(assetId, transform()->parent());
  // Create names the object after its template, so a name the user has given must be set again.
  clone->gameObject()->SetName(gameObject()->name());
  FinishClone(*clone);
  // Notified after FinishClone, so that the looks are rebuilt from the finished copy; only the
  // first component that listens is told.
  for (Component* c : clone->gameObject()->GetComponentsInChildren<Component>(true))
    if (auto* notify = dynamic_cast<IPropertyChangeNotify*>(c)) {
      notify->OnPropertyChanged();
      break;
    }
  return clone;
}

MeoAvoidanceBox* MeoAvoidanceBox::Create(Transform* parent) {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  return MapEditorObject::Create<MeoAvoidanceBox>(a ? a->avoidanceBoxRenderingPrefab.get() : nullptr, "", parent, true);
}

MapEditorObject* MeoAvoidanceBox::Clone() {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  return CloneAs<MeoAvoidanceBox>(a ? a->avoidanceBoxRenderingPrefab.get() : nullptr);
}

}  // namespace fp
