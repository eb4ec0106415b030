/*
 * Exposes skins, mesh skins and loadout choices to scripts as members over shared records. AddPart
 * registers the three mesh skins of a skin through one pointer-to-member scheme, and Part makes
 * the proxy that a read returns.
 */
#include "scripting/proxies/skin_members.h"

#include <stdexcept>

#include "scripting/proxies/member_helpers.h"

namespace fp {

namespace {

// One of the skin's three mesh skins, sharing the skin's record.
std::shared_ptr<MeshSkinProxy> Part(const ActorSkinProxy& s, ActorSkin::MeshSkin ActorSkin::*part) {
  // The aliasing shared_ptr constructor points at the member but shares ownership of the whole
  // skin, so a mesh skin stays valid after the script lets go of the skin it came from.
  const std::shared_ptr<ActorSkin>& skin = s.shared();
  return MeshSkinProxy::New(std::shared_ptr<ActorSkin::MeshSkin>(skin, &(skin.get()->*part)));
}

void AddPart(LuaTypeBuilder<ActorSkinProxy>& t, const char* name, ActorSkin::MeshSkin ActorSkin::*part) {
  // Reading shares, writing copies: the assigned mesh skin's fields are copied into this skin's
  // own part, so the two stay separate records afterwards. Nil resets the part to a default
  // MeshSkin.
  t.Property(name, [part](const ActorSkinProxy& s) { return Part(s, part); }, [part](ActorSkinProxy& s, const MeshSkinProxy* m) {
    s.record().*part = m ? m->record() : ActorSkin::MeshSkin();
  });
}

}  // namespace

void AddMembers(LuaTypeBuilder<ActorSkinProxy>& t, const LuaState&) {
  using S = ActorSkinProxy;
  t.Constructor([] { return S::New(std::make_shared<ActorSkin>()); });
  t.Property("name", [](const S& s) { return s.record().name; }, [](S& s, const std::string& v) { s.record().name = v; });
  AddPart(t, "characterSkin", &ActorSkin::characterSkin);
  AddPart(t, "armSkin", &ActorSkin::armSkin);
  AddPart(t, "kickLegSkin", &ActorSkin::kickLegSkin);
  t.Method("ToString", [](const S& s) { return s.record().name; });
  t.Meta(LuaMark::ToString, [](const S& s) { return s.record().name; }, {"self"});
  // Equality compares record addresses, so two skins with the same name and parts are still
  // different.
  t.Meta(LuaMark::Eq, [](const S& a, const S& b) { return &a.record() == &b.record(); }, {"lhs", "rhs"});
}

void AddMembers(LuaTypeBuilder<MeshSkinProxy>& t, const LuaState&) {
  using M = MeshSkinProxy;
  t.Property("teamMaterial", [](const M& m) { return m.record().teamMaterial; }, [](M& m, int v) { m.record().teamMaterial = v; });
  AddIdentityMembers(t);
}

void AddMembers(LuaTypeBuilder<LoadoutPickStrategyProxy>& t, const LuaState&) {
  using L = LoadoutPickStrategyProxy;
  // Normal (0) at any distance (3) by default.
  t.Constructor([] { return L::New(std::make_shared<LoadoutPickStrategyRef>()); });
  // Both enums travel as plain integers, the same numbers that the two properties below return.
  t.Constructor([](int type, int distance) {
    auto s = std::make_shared<LoadoutPickStrategyRef>();
    s->type = static_cast<LoadoutType>(type);
    s->distance = static_cast<WeaponDistance>(distance);
    return L::New(s);
  }, {"type", "distance"});
  t.Property("type", [](const L& l) { return static_cast<int>(l.record().type); },
             [](L& l, int v) { l.record().type = static_cast<LoadoutType>(v); });
  t.Property("distance", [](const L& l) { return static_cast<int>(l.record().distance); },
             [](L& l, int v) { l.record().distance = static_cast<WeaponDistance>(v); });
  AddIdentityMembers(t);
}

}  // namespace fp
