/*
 * Makes the advert components available to scene documents by tying each registered name to the
 * type created for it.
 */
#include "ads/ads_components.h"

#include "ads/ad_mgr.h"
#include "ads/ad_mgr_listener.h"
#include "ads/advert_panel.h"
#include "engine/object/component_registry.h"

namespace fp {

void RegisterAdsComponents() {
  ComponentRegistry::Register<ADMgr>("ADMgr");
  ComponentRegistry::Register<ADMgrListener>("ADMgrListener");
  ComponentRegistry::Register<AdvertPanel>("AdvertPanel");
}

}  // namespace fp
