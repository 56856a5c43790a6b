/*
 * Ties the decoration classes to the names by which they are created. The rides register through
 * four functions of their own, because their classes sit in unnamed namespaces and cannot be named
 * here.
 */
#include "decoration/decoration.h"

#include "decoration/black_corner.h"
#include "decoration/doors.h"
#include "decoration/find_object_root.h"
#include "decoration/rides/ride.h"
#include "decoration/scenery.h"
#include "decoration/season_changer.h"
#include "engine/scene/component_classes.h"

namespace darbi {

void RegisterDecoration() {
  RegisterTurningRides();
  RegisterSwingingRides();
  RegisterLiftingRides();
  RegisterTrackRides();

  // This name has a prefix that the class lacks, so the strings cannot be derived from the class
  // names.
  RegisterComponent<BlackCorner>("RDCenter.BlackCorner");
  RegisterComponent<WH_Doors>("WH_Doors");
  RegisterComponent<Door_ID>("Door_ID");
  RegisterComponent<Traffic>("Traffic");
  RegisterComponent<SeasonChanger>("SeasonChanger");
  RegisterComponent<AutoRotation>("AutoRotation");
  RegisterComponent<MainTexOffset>("MainTexOffset");
  RegisterComponent<LightAnimator>("LightAnimator");
  RegisterComponent<RotatingScript>("RotatingScript");
  RegisterComponent<StepSounds>("StepSounds");
  RegisterComponent<Delay>("Delay");
  RegisterComponent<FindObjectRoot>("FindObjectRoot");
  RegisterComponent<ShadowDistance>("ShadowDistance");
}

}  // namespace darbi
