#pragma once
// The asset-archive path functions.
#include <string>

namespace fp {

namespace ABFw::PathTools {

inline constexpr const char* AB_RESOURCES = "AB_Resources";
// The application's data folder.
std::string GetABResourcesPath();
std::string GetPlatformName();
// The persistent data folder + "/" + the platform name.
std::string GetABOutPath();
std::string GetWWWAssetBundlePath();

}  // namespace ABFw::PathTools

}  // namespace fp
