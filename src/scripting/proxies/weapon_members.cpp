/*
 * Binds the weapon family to Lua: the proxy makers for catalogue entries and loadout sets, the
 * members of the script types, and the converters that turn raw weapon and projectile pointers
 * into proxies. Game objects and records leave for a script through the New functions, which for
 * entries and sets look in ObjectCache before making a proxy. Enumerations cross as integers. A
 * nil clears a field where that has a meaning, and elsewhere gives an error or false.
 */
#include "scripting/proxies/weapon_members.h"

#include "scripting/proxies/weapon_member_helpers.h"

namespace fp {

using namespace weapon_detail;


// The cache is keyed by proxy type and record address. The proxy shares ownership of the record,
// so while the proxy lives that address cannot come to belong to another entry. An empty pointer
// gives an empty proxy pointer and never reaches the cache.
std::shared_ptr<WeaponEntryProxy> WeaponEntryProxy::New(const Entry& e) {
  if (!e) return nullptr;
  if (auto found = ObjectCache::GetAs<WeaponEntryProxy>(e.get())) return found;
  auto proxy = std::make_shared<WeaponEntryProxy>(e);
  ObjectCache::Add(typeid(WeaponEntryProxy), e.get(), proxy);
  return proxy;
}

// Works as WeaponEntryProxy::New does; the script's constructor builds its set directly, without
// this lookup.
std::shared_ptr<LoadoutSetProxy> LoadoutSetProxy::New(const Set& s) {
  if (!s) return nullptr;
  if (auto found = ObjectCache::GetAs<LoadoutSetProxy>(s.get())) return found;
  auto proxy = std::make_shared<LoadoutSetProxy>(s);
  ObjectCache::Add(typeid(LoadoutSetProxy), s.get(), proxy);
  return proxy;
}

void AddMembers(LuaTypeBuilder<WeaponProxy>& t, const LuaState& lua) { AddWeaponMembers(t, lua); }

void AddMembers(LuaTypeBuilder<ProjectileProxy>& t, const LuaState&) {
  using P = ProjectileProxy;
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().transform()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
  // The projectile's own configuration: a pooled projectile keeps it for its later shots.
  t.Property("damage", [](const P& p) { return p.target().configuration.damage; }, [](P& p, float v) { p.target().configuration.damage = v; });
  t.Property("balanceDamage", [](const P& p) { return p.target().configuration.balanceDamage; },
             [](P& p, float v) { p.target().configuration.balanceDamage = v; });
  t.Property("impactForce", [](const P& p) { return p.target().configuration.impactForce; },
             [](P& p, float v) { p.target().configuration.impactForce = v; });
  t.Property("gravityMultiplier", [](const P& p) { return p.target().configuration.gravityMultiplier; },
             [](P& p, float v) { p.target().configuration.gravityMultiplier = v; });
  t.Property("distanceTravelled", [](const P& p) { return p.target().travelDistance; });
  t.Property("velocity", [](const P& p) { return Vector3Proxy(p.target().velocity); },
             [](P& p, const Vector3Proxy& v) { p.target().velocity = v.value(); });
  t.Property("source", [](const P& p) { return ActorProxy::New(p.target().source.get()); }, [](P& p, ActorProxy* a) {
    // nil clears the source, and so does a target that is not an Actor, since dynamic_cast then
    // gives null.
    p.target().source = a ? dynamic_cast<Actor*>(a->TargetObject()) : nullptr;
  });
  t.Property("sourceWeapon", [](const P& p) { return WeaponProxy::New(p.target().sourceWeapon.get()); });
  t.Property("isTravellingTowardsPlayer", [](const P& p) { return p.target().travellingTowardsPlayer; });
}

void AddMembers(LuaTypeBuilder<WeaponEntryProxy>& t, const LuaState&) {
  using E = WeaponEntryProxy;
  t.Property("name", [](const E& e) { return e.entry().name; });
  t.Property("slot", [](const E& e) { return static_cast<int>(e.entry().slot); });
  t.Property("tags", [](const E& e) { return e.entry().tags; });
  t.Property("type", [](const E& e) { return static_cast<int>(e.entry().type); });
  t.Property("distance", [](const E& e) { return static_cast<int>(e.entry().distance); });
  t.Property("isUsableByAi", [](const E& e) { return e.entry().usableByAi; });
  // A static model of the weapon as other soldiers carry it, placed at the pose; the scene owns
  // it and the script destroys it when done. The catalogue's template is left as it was.
  t.Method("InstantiateImposter", [](const E& e, const Vector3Proxy& position, const QuaternionProxy& rotation) {
    // The template is checked before Instantiate, so a refusal here leaves nothing in the scene to
    // remove.
    GameObject* prefab = e.entry().prefab.get();
    Weapon* weapon = prefab ? prefab->GetComponent<Weapon>() : nullptr;
    if (!weapon) throw std::runtime_error("the weapon template of '" + e.entry().name + "' has no weapon");
    if (!weapon->thirdPersonTransform) throw std::runtime_error("the weapon '" + e.entry().name + "' has no third-person model");
    GameObject* copy = Instantiate(prefab);
    Weapon* copyWeapon = copy ? copy->GetComponent<Weapon>() : nullptr;
    Transform* model = copyWeapon ? copyWeapon->thirdPersonTransform.get() : nullptr;
    if (!model) {
      // The copy already exists by now, so it has to go before the exception leaves.
      if (copy) Object::Destroy(copy);
      throw std::runtime_error("the weapon '" + e.entry().name + "' has no third-person model");
    }
    copyWeapon->CullFpsObjects();
    copyWeapon->thirdPersonImposter.reset();
    // Destroys the component alone; the copied object stays until the model has been detached from
    // it.
    Object::Destroy(copyWeapon);
    // Detached before the copy is destroyed, because the copy takes its remaining children with
    // it; without a parent the pose below is also in world space.
    model->SetParent(nullptr);
    model->SetPositionAndRotation(position.value(), rotation.value());
    // When the model sits on the copy's root object the two are the same, and destroying the copy
    // would destroy the result.
    if (model->gameObject() != copy) Object::Destroy(copy);
    return GameObjectProxy::New(model->gameObject());
  }, {"position", "rotation"});
  t.Method("ToString", [](const E& e) { return e.ToString(); });
  AddIdentityMembers(t);
}

void AddMembers(LuaTypeBuilder<LoadoutSetProxy>& t, const LuaState&) {
  using L = LoadoutSetProxy;
  t.Constructor([] { return L(); });
  // nil clears the entry.
  auto slot = [&t](const char* name, std::shared_ptr<WeaponEntry> LoadoutSetRef::*field) {
    // The accessors keep the member pointer by value since they outlive this call. A write shares
    // the entry's record and does not duplicate it.
    t.Property(name, [field](const L& l) { return WeaponEntryProxy::New(l.set().*field); },
               [field](L& l, WeaponEntryProxy* e) { l.set().*field = e ? e->shared() : nullptr; });
  };
  slot("primary", &LoadoutSetRef::primary);
  slot("secondary", &LoadoutSetRef::secondary);
  slot("gear1", &LoadoutSetRef::gear1);
  slot("gear2", &LoadoutSetRef::gear2);
  slot("gear3", &LoadoutSetRef::gear3);
  t.Method("ToString", [](const L& l) { return l.ToString(); });
  t.Meta(LuaMark::ToString, [](const L& l) { return l.ToString(); }, {"self"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("WeaponManager")>& t, const LuaState&) {
  // Whether the entry is in that team's available weapons of this match.
  t.Static("IsWeaponAvailableToTeam", [](WeaponEntryProxy* entry, int team) {
    // Checked first, so a wrong team raises an error even with a nil entry, while a nil entry or
    // an absent game manager just answers false. It also keeps the index below to 0 or 1.
    if (team != 0 && team != 1) throw std::out_of_range("no team " + std::to_string(team));
    GameManager* gm = GameManager::instance.get();
    if (!entry || !gm) return false;
    const auto& available = gm->session.teamInfo.team[static_cast<std::size_t>(team)].availableWeapons;
    return available.count(entry->shared()) > 0;
  }, {"entry", "team"});
  // The catalogue's AI pick from that team's list of the group.
  using Pick = WeaponManager::EntryPtr (*)(const LoadoutPickStrategyRef&, int);
  // The catalogue functions share one signature, so a function pointer lets them share the
  // argument checks too. An empty pick becomes an empty proxy pointer, as New gives for it.
  auto pick = [&t](const char* name, Pick f) {
    t.Static(name, [f](const LoadoutPickStrategyProxy* strategy, int team) {
      if (!strategy) throw std::runtime_error("argument 'strategy' is nil");
      if (team != 0 && team != 1) throw std::out_of_range("no team " + std::to_string(team));
      return WeaponEntryProxy::New(f(strategy->record(), team));
    }, {"strategy", "team"});
  };
  pick("GetAiWeaponPrimary", &WeaponManager::GetAiWeaponPrimary);
  pick("GetAiWeaponSecondary", &WeaponManager::GetAiWeaponSecondary);
  pick("GetAiWeaponAllGear", &WeaponManager::GetAiWeaponAllGear);
  pick("GetAiWeaponLargeGear", &WeaponManager::GetAiWeaponLargeGear);
  pick("GetAiWeaponSmallGear", &WeaponManager::GetAiWeaponSmallGear);
  // The list is built anew at each read, in catalogue order, while its proxies come through the
  // cache.
  t.StaticProperty("allWeapons", [] {
    std::vector<std::shared_ptr<WeaponEntryProxy>> out;
    for (const auto& e : WeaponManager::allWeapons) out.push_back(WeaponEntryProxy::New(e));
    return out;
  });
}

// Sends raw pointers that cross into a script through the same New functions the properties use.
void InstallWeaponConverters(const LuaState& lua) {
  lua.SetHostConverter<Weapon*>([](LuaStack& s, Weapon* const& w) { LuaConvert<std::shared_ptr<WeaponProxy>>::Push(s, WeaponProxy::New(w)); });
  lua.SetHostConverter<Projectile*>([](LuaStack& s, Projectile* const& p) {
    LuaConvert<std::shared_ptr<ProjectileProxy>>::Push(s, ProjectileProxy::New(p));
  });
}

}  // namespace fp
