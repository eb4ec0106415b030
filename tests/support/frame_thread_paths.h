// Runs the path-finding manager's searches on the frame's own thread while in scope, so a whole
// match plays the same way on every run (with worker threads the order in which searches finish
// follows the machine's load). Restores the default worker count afterwards.
#pragma once

#include "ai/pathfinding_manager.h"

namespace fp::test {

struct FrameThreadPaths {
  FrameThreadPaths() { PathfindingManager::workerThreads = 0; }
  ~FrameThreadPaths() { PathfindingManager::workerThreads = -2; }
  FrameThreadPaths(const FrameThreadPaths&) = delete;
  FrameThreadPaths& operator=(const FrameThreadPaths&) = delete;
};

}  // namespace fp::test
