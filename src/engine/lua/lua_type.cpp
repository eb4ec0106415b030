/*
 * Makes host types visible to scripts. RegisterType must come first for a type: it creates the
 * member tables, the metatable of instances and the type value with a metatable of its own, all
 * held by registry references in a TypeInfo. The __index and __newindex closures capture those
 * tables, so what AddMember stores later is found at the next lookup. Functions that share a key
 * are gathered in one OverloadSet, and ExposeType puts the type value into a global.
 */
#include "engine/lua/lua_type.h"

#include "engine/lua/lua_internal.h"
#include "engine/runtime/log.h"

namespace fp::lua_detail {

namespace {

// Fits just the closures made by SetClosure, which put the type third; those from SetTypeClosure
// carry it as upvalue 1.
TypeInfo* TypeOfUpvalue(lua_State* L) { return static_cast<TypeInfo*>(lua_touserdata(L, lua_upvalueindex(3))); }

// Keys that are not strings go through luaL_tolstring, which pushes its text and may run
// __tostring; the text is copied before the pop.
std::string KeyText(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return lua_tostring(L, index);
  std::size_t len = 0;
  const char* text = luaL_tolstring(L, index, &len);
  std::string out(text, len);
  lua_pop(L, 1);
  return out;
}

// Raises a Lua error and does not return. luaL_where at level 1 puts the position of the code that
// made the access in front of the text. key must be a stack index that is still valid here.
[[noreturn]] void NoMember(lua_State* L, const TypeInfo& type, int key) {
  std::string text = "'" + type.name + "' has no member '" + KeyText(L, key) + "'";
  luaL_where(L, 1);
  lua_pushlstring(L, text.data(), text.size());
  lua_concat(L, 2);
  lua_error(L);
  __builtin_unreachable();
}

[[noreturn]] void ReadOnly(lua_State* L, const TypeInfo& type, int key) {
  std::string text = "the property '" + KeyText(L, key) + "' of '" + type.name + "' is read-only";
  luaL_where(L, 1);
  lua_pushlstring(L, text.data(), text.size());
  lua_concat(L, 2);
  lua_error(L);
  __builtin_unreachable();
}

// Instances: upvalues 1 methods, 2 getters, 3 the type. Arguments: self, key.
int InstanceIndex(lua_State* L) {
  // Lookup order is methods, getters, the type's fallback, then an error, so a method hides a
  // getter of the same name. The raw reads keep metamethods out of the search.
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(2));
  if (!lua_isnil(L, -1)) {
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
  }
  lua_pop(L, 1);
  TypeInfo* type = TypeOfUpvalue(L);
  // LUA_NOREF means that no fallback was added. The call asks for exactly one result, so a
  // fallback that returns nothing yields nil.
  if (type->indexFallback != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, type->indexFallback);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 1;
  }
  NoMember(L, *type, 2);
}

// Instances: upvalues 1 setters, 2 getters, 3 the type. Arguments: self, key, value.
int InstanceNewIndex(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
  }
  lua_pop(L, 1);
  TypeInfo* type = TypeOfUpvalue(L);
  // The fallback is asked before the read-only test, so on a type that has one it also receives
  // writes to properties with a getter but no setter.
  if (type->newIndexFallback != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, type->newIndexFallback);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_call(L, 3, 0);
    return 0;
  }
  // A getter without a setter means the property exists, which earns the read-only message instead
  // of the one for an unknown name.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(2));
  if (!lua_isnil(L, -1)) ReadOnly(L, *type, 2);
  NoMember(L, *type, 2);
}

// The type value: upvalues 1 statics, 2 static getters, 3 the type. Arguments: type, key.
int StaticIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(2));
  if (!lua_isnil(L, -1)) {
    // Static getters get no arguments; the type value is not passed on. Static setters likewise
    // receive just the new value.
    lua_call(L, 0, 1);
    return 1;
  }
  NoMember(L, *TypeOfUpvalue(L), 2);
}

// The type value: upvalues 1 static setters, 2 static getters, 3 the type.
int StaticNewIndex(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) {
    lua_pushvalue(L, 3);
    lua_call(L, 1, 0);
    return 0;
  }
  lua_pop(L, 1);
  TypeInfo* type = TypeOfUpvalue(L);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(2));
  if (!lua_isnil(L, -1)) ReadOnly(L, *type, 2);
  NoMember(L, *type, 2);
}

// Returns null for anything but a LuaBox. The block size is checked before magic is read, so a
// smaller user data block from elsewhere is not read past its end.
LuaBox* BoxAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) < sizeof(LuaBox)) return nullptr;
  auto* box = static_cast<LuaBox*>(lua_touserdata(L, index));
  return box->magic == BOX_MAGIC ? box : nullptr;
}

// Upvalue 1: the type (light user data).
int InstanceGc(lua_State* L) {
  LuaBox* box = BoxAt(L, 1);
  if (!box || box->kind == LuaBoxKind::TypeValue) return 0;
  // Closing a state collects its remaining objects too, so the TypeInfo has to outlive lua_close.
  auto* type = static_cast<TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (type->gcHook != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, type->gcHook);
    lua_pushvalue(L, 1);
    // The protected call keeps an error in the hook from leaving the collector and from skipping
    // the release of the host object below.
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
      Log::Error(std::string("Lua: the collection hook of '") + type->name + "' failed: " + lua_tostring(L, -1));
      lua_pop(L, 1);
    }
  }
  if (box->destroy) {
    // destroy is cleared before it is called, so a further run on the same box does not release
    // the object twice.
    auto destroy = box->destroy;
    box->destroy = nullptr;
    destroy(box);
  }
  box->object = nullptr;
  return 0;
}

// The default text, such as "Name: " and the object's address. A member marked ToString replaces
// this closure in the metatable.
int InstanceToString(lua_State* L) {
  auto* type = static_cast<TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  LuaBox* box = BoxAt(L, 1);
  lua_pushfstring(L, "%s: %p", type->name.c_str(), box ? box->object : lua_touserdata(L, 1));
  return 1;
}

int TypeToString(lua_State* L) {
  auto* type = static_cast<TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  lua_pushstring(L, type->name.c_str());
  return 1;
}

// Returns a registry reference to a new empty table; luaL_ref pops the table, so the stack is
// unchanged.
int NewRef(lua_State* L) {
  lua_newtable(L);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// metatable must be an absolute index, because the closure is on top of the stack when the field
// is set and would shift a relative one.
void SetClosure(lua_State* L, int metatable, const char* field, lua_CFunction fn, int first, int second, TypeInfo* type) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, first);
  lua_rawgeti(L, LUA_REGISTRYINDEX, second);
  lua_pushlightuserdata(L, type);
  lua_pushcclosure(L, fn, 3);
  lua_setfield(L, metatable, field);
}

void SetTypeClosure(lua_State* L, int metatable, const char* field, lua_CFunction fn, TypeInfo* type) {
  lua_pushlightuserdata(L, type);
  lua_pushcclosure(L, fn, 1);
  lua_setfield(L, metatable, field);
}

TypeInfo& RequireType(Core& core, int typeId) {
  TypeInfo* type = core.Type(typeId);
  if (!type) throw LuaError(LuaErrorKind::State, "a member was added to a type that is not registered");
  return *type;
}

// Returns null for marks without a plain metatable field; AddMember deals with those before it
// gets here.
const char* MetaField(LuaMark mark) {
  switch (mark) {
    case LuaMark::Call: return "__call";
    case LuaMark::Add: return "__add";
    case LuaMark::Sub: return "__sub";
    case LuaMark::Mul: return "__mul";
    case LuaMark::Div: return "__div";
    case LuaMark::Unm: return "__unm";
    case LuaMark::Eq: return "__eq";
    case LuaMark::ToString: return "__tostring";
    default: return nullptr;
  }
}

}  // namespace

void RegisterType(Core& core, int typeId, const std::string& name) {
  lua_State* L = core.L;
  if (!L) throw LuaError(LuaErrorKind::State, "the Lua state is closed");
  if (core.Type(typeId)) throw LuaError(LuaErrorKind::State, "the host type of '" + name + "' is already registered");
  // Type ids index core.types directly. With 3 slots and id 7 the vector grows to 8, leaving the
  // new slots null until their types are registered.
  if (core.types.size() <= static_cast<std::size_t>(typeId)) core.types.resize(static_cast<std::size_t>(typeId) + 1);
  // The closures keep the raw pointer. It stays valid when core.types grows, since the vector
  // moves the unique_ptr and not the TypeInfo.
  auto owned = std::make_unique<TypeInfo>();
  TypeInfo* type = owned.get();
  type->id = typeId;
  type->name = name;
  lua_checkstack(L, 10);
  int top = lua_gettop(L);
  type->methods = NewRef(L);
  type->getters = NewRef(L);
  type->setters = NewRef(L);
  type->statics = NewRef(L);
  type->staticGetters = NewRef(L);
  type->staticSetters = NewRef(L);

  lua_newtable(L);
  int meta = lua_gettop(L);
  SetClosure(L, meta, "__index", InstanceIndex, type->methods, type->getters, type);
  SetClosure(L, meta, "__newindex", InstanceNewIndex, type->setters, type->getters, type);
  SetTypeClosure(L, meta, "__gc", InstanceGc, type);
  SetTypeClosure(L, meta, "__tostring", InstanceToString, type);
  // With __metatable set, a script's getmetatable returns this name instead of the table, and
  // setmetatable refuses to replace it.
  lua_pushstring(L, name.c_str());
  lua_setfield(L, meta, "__metatable");
  type->metatable = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);
  meta = lua_gettop(L);
  SetClosure(L, meta, "__index", StaticIndex, type->statics, type->staticGetters, type);
  SetClosure(L, meta, "__newindex", StaticNewIndex, type->staticSetters, type->staticGetters, type);
  SetTypeClosure(L, meta, "__tostring", TypeToString, type);
  lua_pushstring(L, name.c_str());
  lua_setfield(L, meta, "__metatable");
  // The type value is a box with no object and no destroy function. Its kind tells it apart from
  // instances.
  void* mem = lua_newuserdata(L, sizeof(LuaBox));
  new (mem) LuaBox{BOX_MAGIC, LuaBoxKind::TypeValue, typeId, nullptr, nullptr, nullptr};
  lua_pushvalue(L, meta);
  lua_setmetatable(L, -2);
  // luaL_ref pops the top value, so the order matters: first the user data, then the metatable
  // that lies under it.
  type->typeValue = luaL_ref(L, LUA_REGISTRYINDEX);
  type->typeMeta = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_settop(L, top);
  // Stored last, so core.Type finds the type once it is complete.
  core.types[static_cast<std::size_t>(typeId)] = std::move(owned);
}

// Adds one host function to a type, either as a new entry or as a further overload of an existing
// one. Throws if the state is closed or the type is not registered.
void AddMember(Core& core, int typeId, MemberKind kind, const std::string& name, LuaMark mark,
               std::shared_ptr<LuaCallable> callable) {
  lua_State* L = core.L;
  if (!L) throw LuaError(LuaErrorKind::State, "the Lua state is closed");
  TypeInfo& type = RequireType(core, typeId);
  // A hidden member leaves just its name behind; the callable is dropped.
  if (mark == LuaMark::Hidden) {
    type.hidden.insert(name);
    return;
  }
  bool isStatic = kind == MemberKind::Static || kind == MemberKind::StaticGetter || kind == MemberKind::StaticSetter;
  // Where the function goes: a member table under the name, or a metatable field.
  int table = LUA_NOREF;
  const char* field = nullptr;
  int* fallback = nullptr;
  std::string key;
  switch (mark) {
    case LuaMark::Visible:
      switch (kind) {
        case MemberKind::Method: table = type.methods; break;
        case MemberKind::Getter: table = type.getters; break;
        case MemberKind::Setter: table = type.setters; break;
        case MemberKind::Static: table = type.statics; break;
        case MemberKind::StaticGetter: table = type.staticGetters; break;
        case MemberKind::StaticSetter: table = type.staticSetters; break;
      }
      // The kind number keeps members of one name apart: a getter x is stored under "1:x" and its
      // setter under "2:x".
      key = std::to_string(static_cast<int>(kind)) + ":" + name;
      break;
    case LuaMark::Call:
      // A static Call goes into the type value's metatable and acts as the constructor; any other
      // makes instances callable.
      table = isStatic ? type.typeMeta : type.metatable;
      field = "__call";
      key = isStatic ? "static:__call" : "__call";
      break;
    // These three marks cannot take a metatable field, because __index, __newindex and __gc hold
    // the closures from RegisterType. Those closures read the reference at each run instead.
    case LuaMark::Index: fallback = &type.indexFallback; key = "__index"; break;
    case LuaMark::NewIndex: fallback = &type.newIndexFallback; key = "__newindex"; break;
    case LuaMark::Gc: fallback = &type.gcHook; key = "__gc"; break;
    default:
      table = type.metatable;
      field = MetaField(mark);
      key = field;
      break;
  }
  auto existing = type.sets.find(key);
  if (existing != type.sets.end()) {
    // Nothing is pushed again, so the Lua function stored for the first overload has to work from
    // this same set.
    existing->second->candidates.push_back(std::move(callable));
    return;
  }
  auto set = std::make_shared<OverloadSet>();
  set->name = field ? (isStatic && mark == LuaMark::Call ? type.name : std::string(field)) : name;
  if (fallback) set->name = type.name + "." + key;
  // Lua passes the called value as the first argument of __call. For a constructor that is the
  // type value, which the host function does not expect.
  set->dropFirst = isStatic && mark == LuaMark::Call;
  // Lua calls __unm with the operand given twice, so the second copy must not count as an
  // argument.
  if (mark == LuaMark::Unm) set->maxArgs = 1;
  set->candidates.push_back(std::move(callable));
  type.sets[key] = set;

  lua_checkstack(L, 4);
  int top = lua_gettop(L);
  PushOverloadSet(L, set);
  if (fallback) {
    if (*fallback != LUA_NOREF) luaL_unref(L, LUA_REGISTRYINDEX, *fallback);
    *fallback = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, table);
    // Puts the table under the function, as lua_setfield takes the value from the top.
    lua_insert(L, -2);
    if (field) {
      lua_setfield(L, -2, field);
    } else {
      lua_setfield(L, -2, name.c_str());
    }
  }
  lua_settop(L, top);
}

void AddConversion(Core& core, int fromId, int toId, std::shared_ptr<LuaCallable> callable) {
  lua_State* L = core.L;
  if (!L) throw LuaError(LuaErrorKind::State, "the Lua state is closed");
  TypeInfo& from = RequireType(core, fromId);
  for (const auto& conversion : from.conversions) {
    // One conversion per target type, so there is never a choice between two.
    if (conversion.first == toId) throw LuaError(LuaErrorKind::State, "a conversion from '" + from.name + "' to that type exists already");
  }
  auto set = std::make_shared<OverloadSet>();
  // The name must be read before callable is moved into the set on the next line.
  set->name = callable->name;
  set->candidates.push_back(std::move(callable));
  lua_checkstack(L, 2);
  PushOverloadSet(L, std::move(set));
  from.conversions.emplace_back(toId, luaL_ref(L, LUA_REGISTRYINDEX));
}

void ExposeType(Core& core, int typeId, const std::string& globalName) {
  lua_State* L = core.L;
  if (!L) throw LuaError(LuaErrorKind::State, "the Lua state is closed");
  TypeInfo& type = RequireType(core, typeId);
  lua_checkstack(L, 3);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_pushstring(L, globalName.c_str());
  lua_rawgeti(L, LUA_REGISTRYINDEX, type.typeValue);
  // The raw write replaces an existing global of that name and bypasses any __newindex on the
  // globals table.
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

}  // namespace fp::lua_detail
