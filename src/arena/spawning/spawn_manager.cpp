/*
 * Sets the target frame rate, then lays out the grid: 3 by 2 makes six copies, the last at (4, 0,
 * 2).
 */
#include "arena/spawning/spawn_manager.h"

#include "engine/loop/application.h"

namespace darbi {
namespace {

constexpr int kFrameRate = 60;
constexpr float kSpacing = 2;

}  // namespace

void SpawnManager::OnStart() {
  Application::SetTargetFrameRate(kFrameRate);
  for (int i = 0; i < gridWidth; ++i) {
    for (int j = 0; j < gridHeight; ++j) spawnTemplate.Instantiate()->SetPosition(Vec3(i, 0, j) * kSpacing);
  }
}

}  // namespace darbi
