// The rides whose cars follow a track by animation clips.

#include "decoration/rides/ride.h"
#include "engine/media/animation/clip_player.h"
#include "engine/scene/component_classes.h"

namespace darbi {
namespace {

/// Each car first plays a clip of its own, which spaces the cars out, and then the lap again and again.
class TrackRide : public Ride {
 protected:
  // The list of first clips also sets the number of cars: six names look for cars 1 to 6.
  TrackRide(fmt::format_string<int&> carPaths, std::vector<std::string> firstClips, std::string lapClip)
      : _carPaths(carPaths), _firstClips(std::move(firstClips)), _lapClip(std::move(lapClip)) {}

 private:
  struct Car {
    Handle<ClipPlayer> player;
    std::string firstClip;
  };

  void FindParts() override {
    for (const Part& part : FindNumbered(_carPaths, CountOf(_firstClips))) {
      // The cars stored so far give the index of this one, so each round must end by storing its
      // car.
      const Car car{part->GetComponent<ClipPlayer>(), _firstClips[_cars.size()]};
      // Checked here once, so that the later calls can play both clips without asking.
      if (!car.player || !car.player->Clips.Contains(car.firstClip) || !car.player->Clips.Contains(_lapClip)) {
        Fail("the car \"{}\" needs a clip player with \"{}\" and \"{}\"", part->Name, car.firstClip, _lapClip);
      }
      _cars.push_back(car);
    }
  }

  // Replaces the base's start, so no move is made here and a first clip is not mistaken for a
  // finished one.
  void OnStart() override {
    for (const Car& car : _cars) car.player->Play(car.firstClip);
  }

  void Move(float) override {
    for (const Car& car : _cars) {
      // Starts the lap when the first clip has ended, and again whenever a lap has run out.
      if (!car.player->IsPlaying(car.firstClip) && !car.player->IsPlaying(_lapClip)) car.player->Play(_lapClip);
    }
  }

  fmt::format_string<int&> _carPaths;
  std::vector<std::string> _firstClips;
  std::string _lapClip;
  std::vector<Car> _cars;
};

struct RideWasserbahn : TrackRide {
  // The last boat has no clip of its own and begins with the lap itself.
  RideWasserbahn()
      : TrackRide("wasserbahn_boot{}", {"init1", "init2", "init3", "init4", "init5", "fahren"}, "fahren") {}
};

struct RideWildeMaus : TrackRide {
  RideWildeMaus()
      : TrackRide("wilde_maus_wagen{}",
                  {"fahren_init1", "fahren_init2", "fahren_init3", "fahren_init4", "fahren_init5", "fahren_init6",
                   "fahren_init7"},
                  "fahren_loop") {}
};

}  // namespace

void RegisterTrackRides() {
  RegisterComponent<RideWasserbahn>("RideWasserbahn");
  RegisterComponent<RideWildeMaus>("RideWildeMaus");
}

}  // namespace darbi
