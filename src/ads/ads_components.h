#pragma once
// Registers the advert components that scene documents place by name.

namespace fp {

void RegisterAdsComponents();

}  // namespace fp
