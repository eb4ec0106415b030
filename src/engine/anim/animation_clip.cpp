#include "engine/anim/animation_clip.h"

#include <cmath>

#include "engine/anim/anim_pose.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

AnimationChannel ParseAnimationChannel(std::string_view p) {
  struct Row {
    std::string_view a, b;
    AnimationChannel base;
  };
  static const Row rows[] = {{"localPosition.", "position.", AnimationChannel::PositionX},
                             {"localEulerAngles.", "rotation.", AnimationChannel::RotationX},
                             {"localScale.", "scale.", AnimationChannel::ScaleX}};
  for (const Row& r : rows) {
    std::string_view rest;
    if (p.substr(0, r.a.size()) == r.a) rest = p.substr(r.a.size());
    else if (p.substr(0, r.b.size()) == r.b) rest = p.substr(r.b.size());
    else continue;
    if (rest.size() != 1) break;
    int axis = rest[0] == 'x' ? 0 : rest[0] == 'y' ? 1 : rest[0] == 'z' ? 2 : -1;
    if (axis < 0) break;
    return static_cast<AnimationChannel>(static_cast<int>(r.base) + axis);
  }
  return AnimationChannel::Float;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
  if (curve.length() > 0) length = std::max(length, curve[curve.length() - 1].time);
  for (auto& b : curves_)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  AnimationCurveBinding b;
  b.channel = ParseAnimationChannel(property);
  b.path = std::move(path);
  b.property = std::move(property);
  b.curve = std::move(curve);
  curves_.push_back(std::move(b));
}

void AnimationClip::AddEvent(AnimationEvent e) {
  auto it = events_.begin();
  while (it != events_.end() && it->time <= e.time) ++it;
  events_.insert(it, std::move(e));
}

bool AnimationClip::hasRootCurves() const {
  for (auto& b : curves_)
    if (b.path.empty() && b.channel <= AnimationChannel::PositionZ) return true;
  return false;
}

float AnimationClip::WrapTime(double t) const {
  if (length <= 0.0f) return 0.0f;
  switch (wrapMode) {
    case WrapMode::Loop: {
      double r = std::fmod(t, static_cast<double>(length));
      if (r < 0) r += length;
      return static_cast<float>(r);
    }
    case WrapMode::PingPong: return Mathf::PingPong(static_cast<float>(t), length);
    default: return static_cast<float>(std::clamp(t, 0.0, static_cast<double>(length)));
  }
}

void AnimationClip::SampleAnimation(GameObject* root, float time, const AnimationFloatSink& floats) const {
  if (!root) return;
  anim_detail::Pose pose;
  pose.Accumulate(*this, time, 1.0f, false);
  pose.Apply(root->transform(), floats);
}

namespace anim_detail {

bool IsRotation(AnimationChannel c) {
  return c == AnimationChannel::RotationX || c == AnimationChannel::RotationY || c == AnimationChannel::RotationZ;
}

Transform* FindPath(Transform* root, const std::string& path) {
  if (!root) return nullptr;
  if (path.empty()) return root;
  return root->Find(path);
}

float ReadChannel(Transform* t, AnimationChannel c) {
  if (!t) return 0.0f;
  int i = static_cast<int>(c);
  if (c <= AnimationChannel::PositionZ) return t->localPosition()[i];
  if (c <= AnimationChannel::RotationZ) return t->localEulerAngles()[i - 3];
  if (c <= AnimationChannel::ScaleZ) return t->localScale()[i - 6];
  return 0.0f;
}

void Pose::Accumulate(const AnimationClip& clip, float time, float weight, bool skipRootPosition) {
  if (weight <= 0.0f) return;
  for (const auto& b : clip.curves()) {
    if (skipRootPosition && b.path.empty() && (b.channel <= AnimationChannel::PositionZ || b.channel == AnimationChannel::RotationY))
      continue;
    float v = b.curve.Evaluate(time);
    std::string key = b.path;
    key += '\n';
    key += b.property;
    auto [it, inserted] = entries_.try_emplace(std::move(key));
    PoseEntry& e = it->second;
    if (inserted) {
      e.path = b.path;
      e.property = b.property;
      e.channel = b.channel;
      e.value = v * (IsRotation(b.channel) ? 1.0f : weight);
      e.weight = weight;
      continue;
    }
    if (IsRotation(e.channel)) {
      // value holds an angle of total weight e.weight; fold in v by its share.
      float share = weight / (e.weight + weight);
      e.value += Mathf::DeltaAngle(e.value, v) * share;
    } else {
      e.value += v * weight;
    }
    e.weight += weight;
  }
}

void Pose::Complete(Transform* root) {
  for (auto& [key, e] : entries_) {
    if (IsRotation(e.channel)) {
      if (e.weight < 1.0f && e.channel != AnimationChannel::Float) {
        float current = ReadChannel(FindPath(root, e.path), e.channel);
        e.value = current + Mathf::DeltaAngle(current, e.value) * e.weight;
      }
    } else if (e.weight < 1.0f) {
      float rest = e.channel == AnimationChannel::Float ? 0.0f : ReadChannel(FindPath(root, e.path), e.channel);
      e.value += rest * (1.0f - e.weight);
    } else if (e.weight > 1.0f) {
      e.value /= e.weight;
    }
    e.weight = 1.0f;
  }
}

void Pose::Override(const Pose& over, float weight, Transform* root) {
  if (weight <= 0.0f) return;
  weight = std::min(weight, 1.0f);
  for (const auto& [key, o] : over.entries_) {
    auto [it, inserted] = entries_.try_emplace(key, o);
    PoseEntry& e = it->second;
    if (inserted) e.value = o.channel == AnimationChannel::Float ? 0.0f : ReadChannel(FindPath(root, o.path), o.channel);
    if (IsRotation(e.channel)) e.value += Mathf::DeltaAngle(e.value, o.value) * weight;
    else e.value += (o.value - e.value) * weight;
    e.weight = 1.0f;
  }
}

void Pose::Apply(Transform* root, const AnimationFloatSink& floats) const {
  // Group the channels of one transform so each transform is written once per channel kind.
  struct Pending {
    Transform* t = nullptr;
    bool pos = false, rot = false, scale = false;
    Vector3 p, r, s;
  };
  std::unordered_map<std::string, Pending> byPath;
  for (const auto& [key, e] : entries_) {
    if (e.channel == AnimationChannel::Float) {
      if (floats) floats(e.path, e.property, e.value);
      continue;
    }
    auto it = byPath.find(e.path);
    if (it == byPath.end()) {
      Transform* t = FindPath(root, e.path);
      if (!t) continue;
      Pending fresh;
      fresh.t = t;
      it = byPath.emplace(e.path, fresh).first;
      it->second.p = t->localPosition();
      it->second.s = t->localScale();
    }
    Pending& pd = it->second;
    int i = static_cast<int>(e.channel);
    if (e.channel <= AnimationChannel::PositionZ) {
      pd.p[i] = e.value;
      pd.pos = true;
    } else if (e.channel <= AnimationChannel::RotationZ) {
      // The angles not animated keep the current ones, found only for a transform that turns.
      if (!pd.rot) pd.r = pd.t->localEulerAngles();
      pd.r[i - 3] = e.value;
      pd.rot = true;
    } else {
      pd.s[i - 6] = e.value;
      pd.scale = true;
    }
  }
  for (auto& [path, pd] : byPath) {
    if (pd.pos) pd.t->SetLocalPosition(pd.p);
    if (pd.rot) pd.t->SetLocalEulerAngles(pd.r);
    if (pd.scale) pd.t->SetLocalScale(pd.s);
  }
}

}  // namespace anim_detail
}  // namespace fp
