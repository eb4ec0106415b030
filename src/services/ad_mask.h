#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

// A map lock: hidden once `adTime` adverts were watched for the map.
class AdMask : public MonoBehaviour {
 public:
  std::string unlockCode;
  int adTime = 0;
  std::string adText;
  Ref<Text> adTextLabel;
  template <class V>
  void Reflect(V& v) {
    v("unlockCode", unlockCode);
    v("adTime", adTime);
    v("adTextLabel", adTextLabel);
  }
  // Binds the overlay's own button to ClickUnLock.
  void Awake() override;
  void Start() override;
  void Update() override;
  void ClickUnLock();
  int Watched() const;
};

}  // namespace fp
