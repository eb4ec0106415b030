#include "engine/render/renderer.h"

#include "engine/object/game_object.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"

namespace fp {
namespace {
// The enabled renderers. A renderer leaving the list leaves a hole (its place is known), and the
// holes close, keeping the order, when the list is next read: disabling many renderers in a frame
// (a body's parts switched over together) costs one pass over the list, not one each.
struct Listing {
  std::vector<Renderer*> renderers;
  size_t holes = 0;
};
Listing& Listed() {
  static Listing l;
  return l;
}

}  // namespace

Renderer::Renderer(const Renderer& o)
    : Behaviour(o),
      shadowCastingMode(o.shadowCastingMode),
      receiveShadows(o.receiveShadows),
      sortingOrder(o.sortingOrder),
      allowOcclusionWhenDynamic(o.allowOcclusionWhenDynamic),
      sharedMaterials_(o.sharedMaterials_) {
  // A copy's instance materials become its own copies.
  if (o.ownsInstances_)
    for (auto& m : sharedMaterials_)
      if (m) m = std::make_shared<Material>(*m);
  ownsInstances_ = o.ownsInstances_;
}

Renderer::~Renderer() {
  if (listed_) Unlist();
}

void Renderer::Unlist() {
  Listing& l = Listed();
  l.renderers[listIndex_] = nullptr;
  ++l.holes;
  listed_ = false;
}

void Renderer::OnEnable() {
  RenderSystem::Ensure();
  // An animator above keeps the renderers of its hierarchy: this one may be new to it.
  if (Transform* t = transform()) t->NoteSubtreeChanged();
  if (!listed_) {
    Listing& l = Listed();
    // A run that never reads the list (headless) closes the holes here once they are most of
    // it, so the list stays about as long as the renderers enabled.
    if (l.holes > 64 && l.holes * 2 > l.renderers.size()) CloseListHoles();
    listIndex_ = l.renderers.size();
    l.renderers.push_back(this);
  }
  listed_ = true;
}
void Renderer::OnDisable() {
  if (!listed_) return;
  // And one that stops drawing no longer counts for it.
  if (Transform* t = transform()) t->NoteSubtreeChanged();
  Unlist();
}

void Renderer::CloseListHoles() {
  Listing& l = Listed();
  size_t kept = 0;
  for (Renderer* r : l.renderers)
    if (r) {
      r->listIndex_ = kept;
      l.renderers[kept++] = r;
    }
  l.renderers.resize(kept);
  l.holes = 0;
}

const std::vector<Renderer*>& Renderer::All() {
  Listing& l = Listed();
  if (l.holes > 0) CloseListHoles();
  return l.renderers;
}

bool Renderer::LocalBounds(const Transform*& anchor, Bounds& local) const {
  const Mesh* mesh = DrawMesh();
  anchor = transform();
  if (!mesh || !anchor) return false;
  local = mesh->bounds();
  return true;
}

bool Renderer::isVisible() const {
  const GameObject* go = gameObject();
  // A shadow caster counts wherever its bounds are in view, the shadows-only ones too (a body
  // seen only by its shadow is still posed, so the shadow follows it).
  if (!go || !isActiveAndEnabled()) return false;
  return !RenderVisibility::anyViewer() || RenderVisibility::InView(bounds(), go->layer(), castsShadows());
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials_.empty()) sharedMaterials_.resize(1);
  sharedMaterials_[0] = std::move(m);
  ownsInstances_ = false;
}

std::shared_ptr<Material> Renderer::material() {
  if (!ownsInstances_) {
    for (auto& m : sharedMaterials_)
      if (m) {
        auto copy = std::make_shared<Material>(*m);
        copy->SetName(m->name() + " (Instance)");
        m = copy;
      }
    ownsInstances_ = true;
  }
  if (sharedMaterials_.empty()) {
    sharedMaterials_.push_back(Material::Create());
  }
  return sharedMaterials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  material();
  return sharedMaterials_;
}

Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 e = local.extents;
  Vector3 ext;
  for (int r = 0; r < 3; ++r)
    ext[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

Bounds Renderer::bounds() const {
  const Mesh* mesh = DrawMesh();
  if (!mesh || !transform()) return Bounds(transform() ? transform()->position() : Vector3::zero(), Vector3::zero());
  return TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
}

void Renderer::AddMeshDraws(const Mesh* mesh, const Matrix4x4& model, detail::DrawList& out) {
  if (!mesh || mesh->vertexCount() == 0) return;
  int layer = gameObject() ? gameObject()->layer() : 0;
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    const Material* mat = nullptr;
    if (!sharedMaterials_.empty()) {
      size_t slot = std::min(static_cast<size_t>(s), sharedMaterials_.size() - 1);
      mat = sharedMaterials_[slot].get();
    }
    out.items.push_back({mesh, s, model, mat, layer});
  }
}

void Renderer::CollectDraws(const Camera&, detail::DrawList& out) {
  if (transform()) AddMeshDraws(DrawMesh(), transform()->localToWorldMatrix(), out);
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (mesh_ && !ownsCopy_) {
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->SetName(mesh_->name() + " Instance");
    mesh_ = copy;
  } else if (!mesh_) {
    mesh_ = Mesh::Create();
  }
  ownsCopy_ = true;
  return mesh_;
}

const Mesh* MeshRenderer::DrawMesh() const {
  const GameObject* go = gameObject();
  if (!go) return nullptr;
  // Versions are unique among objects, so a copy (another object) looks again too.
  if (filterComponentsVersion_ != go->componentsVersion()) {
    filter_ = go->GetComponent<MeshFilter>();
    filterComponentsVersion_ = go->componentsVersion();
  }
  return filter_ ? filter_->sharedMesh().get() : nullptr;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  if (!mesh_) {
    out.Clear();
    return;
  }
  const auto& verts = mesh_->vertices();
  const auto& norms = mesh_->normals();
  const auto& weights = mesh_->boneWeights();
  const auto& binds = mesh_->bindposes();
  Matrix4x4 toLocal = transform() ? transform()->worldToLocalMatrix() : Matrix4x4::identity();
  std::vector<Matrix4x4> skin(bones.size(), Matrix4x4::identity());
  for (size_t i = 0; i < bones.size(); ++i) {
    Transform* b = bones[i].get();
    Matrix4x4 bind = i < binds.size() ? binds[i] : Matrix4x4::identity();
    skin[i] = b ? toLocal * b->localToWorldMatrix() * bind : Matrix4x4::identity();
  }
  std::vector<Vector3> v(verts.size()), n(norms.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    if (i >= weights.size() || skin.empty()) {
      v[i] = verts[i];
      if (i < n.size()) n[i] = norms[i];
      continue;
    }
    const BoneWeight& w = weights[i];
    const int idx[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float wt[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    Vector3 p, nn;
    for (int k = 0; k < 4; ++k) {
      if (wt[k] == 0.0f || idx[k] < 0 || static_cast<size_t>(idx[k]) >= skin.size()) continue;
      const Matrix4x4& m = skin[static_cast<size_t>(idx[k])];
      p += m.MultiplyPoint3x4(verts[i]) * wt[k];
      if (i < norms.size()) nn += m.MultiplyVector(norms[i]) * wt[k];
    }
    v[i] = p;
    if (i < n.size()) n[i] = nn.normalized();
  }
  out.SetIndexFormat(mesh_->indexFormat());
  out.SetVertices(std::move(v));
  out.SetNormals(std::move(n));
  out.SetUV(mesh_->uv());
  out.SetColors(mesh_->colors());
  out.SetSubMeshCount(mesh_->subMeshCount());
  for (int s = 0; s < mesh_->subMeshCount(); ++s) out.SetIndices(mesh_->GetIndices(s), mesh_->GetTopology(s), s, false);
  out.RecalculateBounds();
}

bool SkinnedMeshRenderer::LocalBounds(const Transform*& anchor, Bounds& local) const {
  anchor = rootBone ? rootBone.get() : transform();
  local = localBounds;
  return anchor != nullptr;
}

Bounds SkinnedMeshRenderer::bounds() const {
  Transform* root = rootBone ? rootBone.get() : transform();
  if (!root) return localBounds;
  return TransformBounds(localBounds, root->localToWorldMatrix());
}

void SkinnedMeshRenderer::CollectDraws(const Camera&, detail::DrawList& out) {
  if (!mesh_ || !transform()) return;
  if (!baked_) baked_ = Mesh::Create("Skinned");
  BakeMesh(*baked_);
  AddMeshDraws(baked_.get(), transform()->localToWorldMatrix(), out);
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name) {
  static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
  GameObject* go = GameObject::Create(name.empty() ? names[static_cast<int>(type)] : name);
  go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
  static const std::shared_ptr<Material> defaultMaterial = [] {
    auto m = Material::Create();
    m->SetName("Default-Material");
    return m;
  }();
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(defaultMaterial);
  return go;
}

}  // namespace fp
