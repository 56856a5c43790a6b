#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/media/listed.h"
#include "engine/media/render/material.h"

namespace darbi {

/// One copy from picture to picture, as an image effect asked for it.
struct EffectPass {
  std::shared_ptr<Texture> source;
  std::shared_ptr<Texture> destination;
  /// With the values it had at that moment; none for a plain copy.
  std::optional<Material> material;
  int pass = 0;
};

/// A picture from the engine's pool, which it goes back to at the end of the scope. It has a size but no pixels, since
/// only a host carries the passes out.
class TemporaryPicture {
 public:
  /// A side is at least one pixel.
  TemporaryPicture(int width, int height);

  /// How many are out of the pool.
  static int CountInUse();

  operator const std::shared_ptr<Texture>&() const { return _slot->image; }

 private:
  struct Slot {
    std::shared_ptr<Texture> image = std::make_shared<Texture>();
    bool isInUse = false;
  };
  struct Pool;
  struct Release {
    void operator()(Slot* slot) const { slot->isInUse = false; }
  };

  std::unique_ptr<Slot, Release> _slot;
};

/// Reworks the picture of the camera on its object after that has drawn. The effects of one camera follow each other
/// in the order they were enabled.
class ImageEffect : public Listed<ImageEffect> {
 public:
  using Picture = std::shared_ptr<Texture>;

  /// What it did in the latest frame, for a host to carry out or to imitate.
  const std::vector<EffectPass>& Passes() const { return _passes; }

  /// The render stage calls this.
  static void ApplyAll();

 protected:
  /// Has to fill the destination from the source, by the copies below.
  virtual void OnRenderImage(const Picture& source, const Picture& destination) = 0;

  void Copy(const Picture& source, const Picture& destination) { _passes.push_back({source, destination, {}, 0}); }
  void Copy(const Picture& source, const Picture& destination, const Material& material, int pass) {
    _passes.push_back({source, destination, material, pass});
  }

  void OnDisable() override;

 private:
  std::vector<EffectPass> _passes;
};

}  // namespace darbi
