#include "engine/serial/template_loader.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/json_tree.h"

namespace fp {

std::string TemplateLoadResult::message() const {
  std::string out;
  for (auto& e : errors) {
    if (!out.empty()) out.push_back('\n');
    out.append(e.ToString());
  }
  return out;
}

namespace {

using serial_detail::JsonNode;
using serial_detail::JsonReadContext;
using serial_detail::SerialException;
using serial_detail::TypeWord;

struct TransformDoc {
  Vector3 position;
  Vector3 rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  template <class V>
  void Reflect(V& v) {
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }
};

// A component's "fields", read a second time once every template of the batch exists, so its
// references resolve while the component itself is visited (a reference kept behind a setter
// goes through that setter).
struct PendingFields {
  Component* component;
  const ComponentType* type;
  const JsonNode* fields;
  std::string path;
  GameObject* root;  // the template the fields were read in
};

struct DocState {
  std::string source;
  JsonNode tree;
  std::vector<GameObject*> roots;
  std::vector<std::string> guids;  // parallel to roots
  std::vector<PendingFields> fields;
  bool failed = false;
  SerialError error;
  std::set<size_t> dependsOn;  // other documents its references point into
};

const JsonNode* Expect(const JsonNode& obj, std::string_view key, JsonNode::Type type, const std::string& what,
                       const JsonReadContext& ctx, const std::string& path) {
  const JsonNode* n = obj.Member(key);
  if (!n) return nullptr;
  if (n->type != type)
    ctx.Fail(path.empty() ? std::string(key) : path + "." + std::string(key), n->line,
             "expected " + what + ", found " + TypeWord(n->type));
  return n;
}

// Children of children: deeper hierarchies cost stack while building, cloning and destroying
// them, and no template needs them.
constexpr int MAX_TEMPLATE_DEPTH = 64;

GameObject* BuildObject(const JsonNode& node, Transform* parent, const std::string& parentPath, DocState& doc,
                        const JsonReadContext& ctx, int depth = 0) {
  if (depth > MAX_TEMPLATE_DEPTH)
    ctx.Fail(parentPath, node.line, "children are nested deeper than " + std::to_string(MAX_TEMPLATE_DEPTH) + " levels");
  if (node.type != JsonNode::Type::Object)
    ctx.Fail(parentPath, node.line, std::string("expected an object describing a game object, found ") + TypeWord(node.type));
  std::string name = "GameObject";
  if (const JsonNode* n = Expect(node, "name", JsonNode::Type::String, "a string", ctx, parentPath)) name = n->s;
  else if (!parent) ctx.Fail("name", node.line, "a template needs a name");
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;

  // A transform type among the components (a RectTransform) becomes the object's transform.
  std::unique_ptr<Transform> transform;
  if (const JsonNode* list = node.Member("components"); list && list->type == JsonNode::Type::Array)
    for (const JsonNode& c : list->items)
      if (const JsonNode* t = c.Member("type"); t && t->type == JsonNode::Type::String)
        if (const ComponentType* type = ComponentRegistry::Find(t->s); type && type->makeTransform && type->type != typeid(Transform) && !transform)
          transform = type->makeTransform();
  GameObject* go = transform ? GameObject::CreateWithTransform(name, std::move(transform), SceneManager::TemplateStore())
                             : GameObject::Create(name, SceneManager::TemplateStore());
  if (!parent) doc.roots.push_back(go);  // recorded at once so a failure below can destroy it
  if (parent) go->transform()->SetParent(parent, false);

  if (const JsonNode* n = Expect(node, "tag", JsonNode::Type::String, "a string", ctx, path)) go->SetTag(n->s);
  if (const JsonNode* n = node.Member("layer")) {
    int layer = 0;
    serial_detail::ReadJsonValue(*n, &layer, OpsOf<int>(), path + ".layer", ctx);
    if (layer < 0 || layer > 31) ctx.Fail(path + ".layer", n->line, "a layer is 0 to 31");
    go->SetLayer(layer);
  }
  if (const JsonNode* n = Expect(node, "static", JsonNode::Type::Bool, "true or false", ctx, path)) go->isStatic = n->b;
  if (const JsonNode* n = node.Member("transform")) {
    TransformDoc t;
    serial_detail::ReadJsonValue(*n, &t, OpsOf<TransformDoc>(), path + ".transform", ctx);
    go->transform()->SetLocalPosition(t.position);
    go->transform()->SetLocalRotation(Quaternion::Euler(t.rotation));
    go->transform()->SetLocalScale(t.scale);
  }
  if (const JsonNode* list = Expect(node, "components", JsonNode::Type::Array, "an array", ctx, path)) {
    for (size_t i = 0; i < list->items.size(); ++i) {
      const JsonNode& c = list->items[i];
      std::string cpath = path + ".components[" + std::to_string(i) + "]";
      if (c.type != JsonNode::Type::Object) ctx.Fail(cpath, c.line, std::string("expected an object, found ") + TypeWord(c.type));
      const JsonNode* typeNode = Expect(c, "type", JsonNode::Type::String, "a component type name", ctx, cpath);
      if (!typeNode) ctx.Fail(cpath, c.line, "a component needs a \"type\"");
      const ComponentType* type = ComponentRegistry::Find(typeNode->s);
      if (!type) ctx.Fail(cpath + ".type", typeNode->line, "no component type is registered as '" + typeNode->s + "'");
      Component* comp = type->add(*go);
      if (!comp) ctx.Fail(cpath, c.line, "component '" + typeNode->s + "' could not be added");
      std::string fpath = path + "." + type->name;
      if (const JsonNode* en = Expect(c, "enabled", JsonNode::Type::Bool, "true or false", ctx, cpath))
        if (auto* b = dynamic_cast<Behaviour*>(comp)) b->SetEnabled(en->b);
      if (const JsonNode* fields = c.Member("fields")) {
        serial_detail::ReadJsonValue(*fields, comp, *type->ops, fpath, ctx);
        doc.fields.push_back({comp, type, fields, fpath, doc.roots.back()});
      }
    }
  }
  if (const JsonNode* kids = Expect(node, "children", JsonNode::Type::Array, "an array", ctx, path))
    for (const JsonNode& k : kids->items) BuildObject(k, go->transform(), path, doc, ctx, depth + 1);
  // Set last, so components were added to an object in its template state.
  if (const JsonNode* n = Expect(node, "active", JsonNode::Type::Bool, "true or false", ctx, path)) go->SetActive(n->b);
  return go;
}

void DestroyRoots(DocState& doc) {
  for (GameObject* root : doc.roots) Object::DestroyImmediate(root);
  doc.roots.clear();
}

void Fail(DocState& doc, SerialError error) {
  if (doc.failed) return;
  doc.failed = true;
  doc.error = std::move(error);
}

}  // namespace

TemplateLoadResult TemplateLoader::LoadDocuments(const std::vector<Document>& documents, bool listInLibrary) {
  std::vector<DocState> docs(documents.size());
  // Parse and build every document; references wait until all templates of the batch exist.
  for (size_t d = 0; d < documents.size(); ++d) {
    DocState& doc = docs[d];
    doc.source = documents[d].source;
    SerialError error;
    if (!serial_detail::ParseJson(documents[d].text, doc.source, doc.tree, error)) {
      Fail(doc, std::move(error));
      continue;
    }
    // References wait for the second reading, below.
    RefResolver defer = [](const RefRequest&, std::string&) { return true; };
    JsonReadContext ctx;
    ctx.file = doc.source;
    ctx.resolver = &defer;
    try {
      std::vector<const JsonNode*> items;
      if (doc.tree.type == JsonNode::Type::Array)
        for (auto& n : doc.tree.items) items.push_back(&n);
      else
        items.push_back(&doc.tree);
      for (const JsonNode* n : items) {
        BuildObject(*n, nullptr, "", doc, ctx);
        const JsonNode* guid = Expect(*n, "guid", JsonNode::Type::String, "a string", ctx, doc.roots.back()->name());
        doc.guids.push_back(guid ? guid->s : std::string());
      }
    } catch (const SerialException& e) {
      Fail(doc, e.error);
      DestroyRoots(doc);
    }
  }

  // Resolve references: a path inside the own template, then the batch's templates (GUID, then
  // name), then the templates loaded before.
  auto findInBatch = [&](std::string_view key, size_t& docIndex) -> GameObject* {
    for (int pass = 0; pass < 2; ++pass)
      for (size_t d = 0; d < docs.size(); ++d) {
        if (docs[d].failed) continue;
        for (size_t r = 0; r < docs[d].roots.size(); ++r) {
          bool match = pass == 0 ? (!docs[d].guids[r].empty() && docs[d].guids[r] == key) : docs[d].roots[r]->name() == key;
          if (match) {
            docIndex = d;
            return docs[d].roots[r];
          }
        }
      }
    return nullptr;
  };
  for (size_t d = 0; d < docs.size(); ++d) {
    DocState& doc = docs[d];
    if (doc.failed) continue;
    GameObject* root = nullptr;
    RefResolver resolve = [&](const RefRequest& rq, std::string& error) {
      GameObject* target = nullptr;
      if (rq.text[0] == '/') {
        std::string_view path = std::string_view(rq.text).substr(1);
        if (path.empty()) target = root;
        else if (Transform* t = root->transform()->Find(path)) target = t->gameObject();
        if (!target) {
          error = "template '" + root->name() + "' has no object at '" + std::string(path) + "'";
          return false;
        }
      } else {
        size_t other = d;
        target = findInBatch(rq.text, other);
        if (target && other != d) doc.dependsOn.insert(other);
        if (!target) target = TemplateLibrary::Find(rq.text);
        if (!target) {
          // The template named may be in a document that failed to load: that document takes
          // only itself down, and this field stays empty.
          Log::Warning("Template document " + rq.file + ":" + std::to_string(rq.line) + ": field '" + rq.field +
                       "': no template has the name or GUID '" + rq.text + "'; the field is left empty");
          return true;
        }
      }
      if (!rq.ops->setRef(rq.ref, target)) {
        error = "'" + rq.text + "' is not of the referenced type";
        return false;
      }
      return true;
    };
    JsonReadContext ctx;
    ctx.file = doc.source;
    ctx.resolver = &resolve;
    try {
      for (PendingFields& p : doc.fields) {
        root = p.root;
        serial_detail::ReadJsonValue(*p.fields, p.component, *p.type->ops, p.path, ctx);
      }
    } catch (const SerialException& e) {
      Fail(doc, e.error);
    }
  }
  // A document referring to one that failed still loads: its references there read as empty.
  for (DocState& doc : docs) {
    if (doc.failed) continue;
    for (size_t other : doc.dependsOn)
      if (docs[other].failed)
        Log::Warning("Template document " + doc.source + ": its references to templates of " + docs[other].source +
                     ", which failed to load, are left empty");
  }

  TemplateLoadResult result;
  for (DocState& doc : docs) {
    if (doc.failed) {
      DestroyRoots(doc);
      Log::Error("Template document " + doc.error.ToString());
      result.errors.push_back(doc.error);
      continue;
    }
    for (size_t r = 0; r < doc.roots.size(); ++r) {
      if (listInLibrary) TemplateLibrary::Add(doc.roots[r], doc.guids[r]);
      result.templates.push_back(doc.roots[r]);
    }
  }
  return result;
}

TemplateLoadResult TemplateLoader::LoadText(std::string_view text, std::string_view source) {
  return LoadDocuments({Document{std::string(source), std::string(text)}});
}

TemplateLoadResult TemplateLoader::LoadFile(const std::filesystem::path& path) {
  std::string bytes;
  if (SerialResult r = ReadFileBytes(path, bytes); !r) {
    Log::Error("Template document " + r.message());
    TemplateLoadResult result;
    result.errors.push_back(r.error());
    return result;
  }
  return LoadDocuments({Document{path.string(), std::move(bytes)}});
}

TemplateLoadResult TemplateLoader::LoadFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  TemplateLoadResult result;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    SerialError e{folder.string(), "", 0, "the template folder does not exist"};
    Log::Error("Template folder " + e.ToString());
    result.errors.push_back(e);
    return result;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  std::vector<Document> docs;
  for (auto& f : files) {
    std::string bytes;
    if (SerialResult r = ReadFileBytes(f, bytes); !r) {
      Log::Error("Template document " + r.message());
      result.errors.push_back(r.error());
      continue;
    }
    docs.push_back({f.string(), std::move(bytes)});
  }
  TemplateLoadResult loaded = LoadDocuments(docs);
  result.templates = std::move(loaded.templates);
  result.errors.insert(result.errors.end(), loaded.errors.begin(), loaded.errors.end());
  return result;
}

namespace {

// The "/" path of `go` below `root`, or empty when it lies outside.
std::string PathBelow(const GameObject& root, const GameObject* go) {
  std::string path;
  for (const GameObject* g = go; g; g = g->Parent()) {
    if (g == &root) return path.empty() ? "/" : path;
    path = "/" + g->name() + path;
  }
  return {};
}

nlohmann::ordered_json WriteObject(const GameObject& go, const GameObject& root) {
  using nlohmann::ordered_json;
  auto refText = [&root](const Object* target) {
    const GameObject* g = dynamic_cast<const GameObject*>(target);
    if (!g)
      if (auto* c = dynamic_cast<const Component*>(target)) g = c->gameObject();
    std::string path = g ? PathBelow(root, g) : std::string();
    return path.empty() ? RefText(target) : path;
  };
  ordered_json out = ordered_json::object();
  out["name"] = go.name();
  out["tag"] = go.tag();
  out["layer"] = go.layer();
  out["static"] = go.isStatic;
  out["active"] = go.activeSelf();
  TransformDoc t;
  t.position = go.transform()->localPosition();
  t.rotation = go.transform()->localRotation().eulerAngles();
  t.scale = go.transform()->localScale();
  out["transform"] = ordered_json::parse(ToJsonText(&t, OpsOf<TransformDoc>()));
  ordered_json components = ordered_json::array();
  for (auto& c : go.components()) {
    // The plain transform is the "transform" above; a transform of another type is listed.
    if (c.get() == go.transform() && typeid(*c) == typeid(Transform)) continue;
    const ComponentType* type = ComponentRegistry::Find(*c);
    if (!type) {
      Log::Warning("Template of '" + root.name() + "': component '" + detail::ShortTypeName(typeid(*c)) +
                   "' is not registered and is left out");
      continue;
    }
    ordered_json entry = ordered_json::object();
    entry["type"] = type->name;
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->enabled();
    entry["fields"] = ordered_json::parse(ToJsonText(c.get(), *type->ops, refText));
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  ordered_json children = ordered_json::array();
  for (Transform* child : go.transform()->children()) children.push_back(WriteObject(*child->gameObject(), root));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

std::string TemplateLoader::WriteText(const GameObject& root) {
  nlohmann::ordered_json doc = WriteObject(root, root);
  std::string guid = TemplateLibrary::GuidOf(&root);
  if (!guid.empty()) doc["guid"] = guid;
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TemplateLoadResult TemplateLoader::LoadBuiltIn() {
  return LoadFolder(std::filesystem::path(Application::dataPath()) / "templates");
}

}  // namespace fp
