// The squad vehicle: its entry freezes the fight, the squad hides inside it, and its end gives the squad back.
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_scope.h"
#include "engine/media/animation/animator.h"
#include "foundation/config/records/heroes.h"
#include "tests/arena/arena_test.h"
#include "units/ai/ai_controller.h"
#include "units/buff_change_body.h"
#include "units/control/leader.h"
#include "units/tank.h"

namespace darbi::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Calls the vehicle through the body change and follows what happens to the rest of the fight: who
// is frozen, who is hidden, whom the player controls, and what comes back when the vehicle ends.
// Its entry of one second is why the tests run 1.2 seconds to get past it.
class VehicleTest : public ArenaTest {
 protected:
  static constexpr int kVehicle = 199;

  VehicleTest() {
    RecordEvents(5);
    // An entry of one second, and a death without an effect, an animation of its own or a sound.
    SetHero(kVehicle, R"({"Type": 99, "Birth": [0, 0, 1, 0], "GundaDie": [0, 0, 0, 0], "GundaEnergy": 30})");
    Enlist(kVehicle);
  }

  void SetUp() override {
    StartFight();
    // More than the 30 that a call costs, so one call leaves 70 and a second charge would show as
    // 40.
    Data().GroupMechaEnergyData.At(1).currentEnergy = 100;
  }

  static float Energy() { return Data().GroupMechaEnergyData.At(1).currentEnergy; }
  // Freezing switches off the unit, its control and its AI, and all three must be off to count. A
  // release that forgot one would still fail the tests that ask for the AI or the control alone.
  static bool Frozen(const Battler& unit) {
    return !unit.IsEnabled() && !unit.MyCtrl->IsEnabled() && !unit.MyCtrl->MyAiController->IsEnabled();
  }
  // Hidden means the two states that keep a hero from being picked and from losing hit points; it
  // does not ask whether the object is active.
  static bool Hidden(const Hero& hero) {
    return hero.MyCtrl->HasState(RoleStateEnum::NoPick) && hero.MyCtrl->HasState(RoleStateEnum::Invincible);
  }
  static Handle<Hero> Controlled() { return Leader::Instance()->CurHero; }
};

TEST_F(VehicleTest, ItsEntryFreezesTheFightAndTheSquadWaitsInside) {
  Monster& monster = SpawnMonster(kMonster, {6, 0, 6});
  // An unusual speed, so that restoring it can be told from a reset to 1.
  monster.MyAnimator->SetSpeed(0.5f);
  Hero& first = HeroOf(kHero);
  Hero& second = HeroOf(kSecondHero);
  TakeEvents();

  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  // Control passes to the vehicle within the call, which is how the tests get hold of it.
  const Handle<Hero> vehicle = Controlled();
  ASSERT_TRUE(vehicle && vehicle->IsTank());
  EXPECT_EQ(Energy(), 70);
  EXPECT_TRUE(Arena().IsStop && Arena().IsStopByMecha);
  EXPECT_TRUE(Frozen(monster));
  EXPECT_EQ(monster.MyAnimator->Speed(), 0);
  EXPECT_TRUE(Hidden(first) && Hidden(second));
  EXPECT_TRUE(vehicle->MyCtrl->HasState(RoleStateEnum::ForbidMove));
  // The vehicle does not join the squad's list; the arena keeps it in a field of its own.
  EXPECT_THAT(Arena().Heros.At(1), ElementsAre(&first, &second));
  EXPECT_EQ(Arena().Mecha, vehicle);

  // A second press changes nothing; a hidden hero takes no loss.
  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  EXPECT_EQ(Energy(), 70);
  EXPECT_EQ(Controlled(), vehicle);
  EXPECT_EQ(first.ChangeAttribute(&monster, AttributeEnum::HP, -100), 0);

  // A unit that arrives during the freeze keeps the speed that it has.
  Monster& late = SpawnMonster(kMonster, {-6, 0, 6});
  late.MyAnimator->SetSpeed(0.7f);
  RunSeconds(1.2f);
  // The end of the entry lifts the stop and lets the vehicle move and be picked. The squad stays
  // hidden until the vehicle itself ends.
  EXPECT_FALSE(Arena().IsStop || Arena().IsStopByMecha);
  EXPECT_FALSE(Frozen(monster));
  EXPECT_EQ(monster.MyAnimator->Speed(), 0.5f);
  EXPECT_EQ(late.MyAnimator->Speed(), 0.7f);
  EXPECT_FALSE(vehicle->MyCtrl->HasState(RoleStateEnum::ForbidMove) ||
               vehicle->MyCtrl->HasState(RoleStateEnum::NoPick));
  EXPECT_TRUE(Hidden(first));

  // Read before the vehicle ends, because the squad has to come out at this very place.
  const Vec3 where = vehicle->Position();
  BuffChangeBody::Instance().RemoveBuff();
  EXPECT_TRUE(vehicle->IsDead());
  EXPECT_FALSE(Hidden(first) || Hidden(second));
  EXPECT_EQ(first.Position(), where);
  // The vehicle is dead by now but must not be listed among the squad's dead heroes.
  EXPECT_THAT(Arena().GetDeadHeros(1), IsEmpty());
  ASSERT_TRUE(Controlled() && !Controlled()->IsTank());
  // The vehicle's own event follows its hero event, at both ends.
  const auto event = [](const Battler& unit, int type, int state) {
    return fmt::format("5 {} {} {} {}", type, unit.ID, unit.Uid, state);
  };
  EXPECT_THAT(TakeEvents(), ElementsAre(event(*vehicle, 0, 0), event(*vehicle, 3, 0), event(late, 1, 0),
                                        event(*vehicle, 0, 1), event(*vehicle, 3, 1)));

  // Without a vehicle the end of the call does nothing.
  BuffChangeBody::Instance().RemoveBuff();
  EXPECT_FALSE(Controlled()->IsDead());
}

TEST_F(VehicleTest, AVehicleGoneDuringItsEntryLetsTheFightGo) {
  Monster& monster = SpawnMonster(kMonster, {6, 0, 6});
  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  const Handle<Hero> vehicle = Controlled();
  ASSERT_TRUE(vehicle && vehicle->IsTank());
  RunSeconds(0.3f);
  ASSERT_TRUE(Arena().IsStop);
  // The entry still has 0.7 seconds to go, and the checks follow without running another frame. So
  // the death itself has to lift the stop, thaw the monster and bring the squad out.
  vehicle->Suicide(false, true);
  EXPECT_FALSE(Arena().IsStop || Arena().IsStopByMecha);
  EXPECT_FALSE(Frozen(monster));
  EXPECT_FALSE(Hidden(HeroOf(kHero)));
}

TEST_F(VehicleTest, ADeadVehicleGivesTheSquadBackOnce) {
  SetRows("BuffConfig", R"([{"ID": 915, "TeamBuffType": 1, "Time": -1, "OverlayType": 1, "OverlayLimit": 99}])");
  Hero& first = HeroOf(kHero);
  ASSERT_TRUE(first.FightData);
  // The buff sits in the hero's own data, so its count shows what each return of the squad does: 1
  // after the first vehicle's death, and 0 while the second one hides the hero.
  first.FightData->BuffData.Set(915, HeroBuffData(915, 1, 1));
  const auto carried = [&] {
    const Handle<Buff> buff = first.BuffDict.GetOr(915);
    return buff ? buff->Count : 0;
  };

  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  const Handle<Hero> dead = Controlled();
  ASSERT_TRUE(dead && dead->IsTank());
  RunSeconds(1.2f);
  Kill(*dead);
  EXPECT_FALSE(Hidden(first));
  EXPECT_EQ(carried(), 1);

  // A second vehicle hides the squad while the first one's body still lies there.
  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  const Handle<Hero> vehicle = Controlled();
  ASSERT_TRUE(vehicle && vehicle->IsTank() && vehicle != dead);
  ASSERT_TRUE(Hidden(first));
  // The first vehicle gave the squad back when it was killed. If this second death call did so
  // again, it would bring the heroes out while the new vehicle is still in use.
  dead->OnDie(true);
  EXPECT_TRUE(Hidden(first));
  EXPECT_EQ(carried(), 0);
}

TEST_F(VehicleTest, TheBodyChangeSpendsWithoutAskingAndPlacesTheNewBodyBesideTheOld) {
  // Less than the cost of 30. The call goes through all the same and leaves 10 - 30 = -20.
  Data().GroupMechaEnergyData.At(1).currentEnergy = 10;
  Leader& leader = *Leader::Instance();
  // A quarter turn about the vertical axis takes forward from +z to +x, the direction expected of
  // the vehicle below.
  leader.Object().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  const Vec3 from = Controlled()->Position();
  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  const Handle<Hero> vehicle = Controlled();
  ASSERT_TRUE(vehicle && vehicle->IsTank());
  EXPECT_EQ(Energy(), -20);
  // The offset is added along the world's axes, not turned with the leader.
  EXPECT_LT(glm::length(vehicle->Position() - (from + vehicle->OffsetPos)), 0.01f);
  EXPECT_LT(glm::length(vehicle->Object().Forward() - Vec3(1, 0, 0)), 1e-5f);
}

TEST_F(VehicleTest, ThePetIsFrozenTooAndStaysOffIfItDiesMeanwhile) {
  constexpr int kPet = 198;
  SetHero(kPet, R"({"Type": 98})");
  Hero& pet = *SpawnMgr::Instance()->SpawnHero(ConfigDataMgr::RequireConfigData<HeroConfig>(kPet));
  ASSERT_EQ(Arena().Pet, &pet);
  ASSERT_TRUE(pet.MyCtrl->MyAiController->IsEnabled());
  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  EXPECT_TRUE(Frozen(pet));
  // The pet dies while frozen. The release at the end of the entry comes after that and must pass
  // over it, leaving its AI and control off.
  Kill(pet);
  RunSeconds(1.2f);
  ASSERT_FALSE(Arena().IsStop);
  EXPECT_FALSE(pet.MyCtrl->MyAiController->IsEnabled() || pet.MyCtrl->IsEnabled());
}

TEST_F(VehicleTest, ItTakesItsOwnBuffsAndThoseCarriedForItsKindOrIdOnly) {
  // Of the squad: by id of the vehicle, by its hero type, by id of another hero, and one of a single unit.
  SetRows("BuffConfig", R"([{"ID": 910, "TeamBuffType": 5, "TeamBuffParams": [199], "Time": -1},
                            {"ID": 911, "TeamBuffType": 4, "TeamBuffParams": [99], "Time": -1},
                            {"ID": 912, "TeamBuffType": 5, "TeamBuffParams": [101], "Time": -1},
                            {"ID": 913, "TeamBuffType": 1, "Time": -1},
                            {"ID": 914, "TeamBuffType": 1, "Time": -1}])");
  CarriedBuffs& carried = Data().HeroBuffs.GetOrAdd(1);
  // Number 999 has no row in the buff table; it must not keep the others from being applied.
  for (const int id : {910, 911, 912, 913, 999}) carried.Set(id, HeroBuffData(id, 1, 1));
  Data().FightTankData = std::make_shared<TankData>();
  Data().FightTankData->BuffData.Set(914, HeroBuffData(914, 1, 1));

  BuffChangeBody::Instance().AddBuff(Data().GetMechaHeroData());
  const Handle<Hero> vehicle = Controlled();
  ASSERT_TRUE(vehicle && vehicle->IsTank());
  std::vector<int> own;
  for (const auto& [id, buff] : vehicle->BuffDict) own.push_back(id);
  // Its own buff, 914, lands on the vehicle. Those carried for its id or type, 910 and 911, go to
  // the squad's scope instead, and 913, meant for a single unit, does not reach the vehicle.
  EXPECT_THAT(own, ElementsAre(914));
  const BuffScope squad = BuffScope::HeroGroup(1);
  EXPECT_TRUE(squad.Find(910) && squad.Find(911));
  EXPECT_FALSE(squad.Find(912));
}

}  // namespace
}  // namespace darbi::test
