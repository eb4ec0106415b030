/*
 * Builds the asset-archive paths by joining strings onto the application's folders, with the
 * platform name fixed to Android.
 */
#include "world/path_tools.h"

#include "engine/runtime/application.h"

namespace fp {

namespace ABFw::PathTools {

std::string GetABResourcesPath() { return Application::dataPath(); }
std::string GetPlatformName() { return "Android"; }
// A persistent folder of /data/app gives /data/app/Android here.
std::string GetABOutPath() { return Application::persistentDataPath() + "/" + GetPlatformName(); }
std::string GetWWWAssetBundlePath() { return "jar:file://" + GetABOutPath(); }

}  // namespace ABFw::PathTools

}  // namespace fp
