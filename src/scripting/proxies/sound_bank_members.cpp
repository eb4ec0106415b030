/*
 * Registers the script members of a sound bank; those that touch the bank first go through one
 * lambda that finds the live component or raises a script error.
 */
#include "scripting/proxies/sound_bank_members.h"

#include <stdexcept>

#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "world/sound_bank.h"

namespace fp {

void AddMembers(LuaTypeBuilder<FP_PROXY("SoundBank")>& t, const LuaState&) {
  using S = FP_PROXY("SoundBank");
  // The bank is looked up on each call and not kept, so one destroyed after the script obtained
  // its proxy raises an error instead of being dereferenced.
  auto of = [](const S& s) -> SoundBank& {
    auto* b = dynamic_cast<SoundBank*>(s.TargetObject());
    if (proxy_detail::IsGone(b)) throw ProxyTargetDestroyed(S::INFO.scriptName.data());
    return *b;
  };
  t.Property("gameObject", [of](const S& s) { return GameObjectProxy::New(of(s).gameObject()); });
  t.Property("transform", [of](const S& s) { return TransformProxy::New(of(s).transform()); });
  t.Method("ToString", [](const S& s) { return s.ToString(); });
  AddIdentityMembers(t);
  t.Method("Start", [of](S& s) { of(s).Start(); });
  t.Method("PlayRandom", [of](S& s) { of(s).PlayRandom(); });
  // Clip indices count from 0, as the bank's own list does.
  t.Method("PlaySoundBank", [of](S& s, int index) {
    SoundBank& b = of(s);
    // With three clips, 0 to 2 pass, while -1 and 3 raise before the bank is touched.
    if (index < 0 || index >= static_cast<int>(b.clips.size())) throw std::out_of_range("no clip " + std::to_string(index));
    b.PlaySoundBank(index);
  }, {"index"});
  t.Method("SetVolume", [of](S& s, float v) { of(s).SetVolume(v); }, {"volume"});
  t.Method("IsPlaying", [of](const S& s) { return of(s).IsPlaying(); });
}

}  // namespace fp
