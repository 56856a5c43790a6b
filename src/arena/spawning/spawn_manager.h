#pragma once

#include "engine/scene/template.h"

namespace darbi {

/// For load tests in a scene of their own: fills a grid with copies of one template. The fight does not use it.
class SpawnManager final : public Component {
 public:
  DARBI_RECORD(SpawnManager);
  DARBI_FIELD(Template, spawnTemplate);
  DARBI_FIELD(int, gridWidth);
  DARBI_FIELD(int, gridHeight);

 private:
  void OnStart() override;
};

}  // namespace darbi
