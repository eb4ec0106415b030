/*
 * Keeps its values in static members, so they belong to the program and an instance of the
 * component carries none of its own.
 */
#pragma once
#include <string>

#include "engine/object/component.h"

namespace fp {

// Build constants; nothing reads them.
class DevConfig : public MonoBehaviour {
 public:
  static inline int DownloadSources = 0;
  static inline int Version = 70;
  static inline std::string ClientVersion = "1.12.0";
  static constexpr int TimeTickForRPC = 30;
  static constexpr int RpcTcpSocketCompressBufferLen = 1024;
};

}  // namespace fp
