/*
 * Carries out the steps of a skill's tree: finding targets, giving buffs, starting emitters, wind
 * walls, monsters, effects and sounds. FindTarget fills the target list that AddBuff and DoEmitter
 * later index from 1, so it has to run before them. Steps with a delay hand a lambda to After, and
 * what such a lambda captures is fixed at the call, while members are read when it runs. Effects,
 * indexed emitters and sounds are noted in member lists, which EndWhatWasStarted goes through and
 * empties.
 */
#include "arena/flow/fight_end_ctrl.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/skills/find_target_ctrl.h"
#include "combat/skills/skill_controller.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/skills.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/effects/effect.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "ui/world/blood.h"
#include "units/camera/camera_shake_mgr.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/control/random_positions.h"
#include "units/hero.h"
#include "units/summon.h"

// The actions of a skill that find targets, and that start something in the fight.
namespace darbi {
namespace {

/// The `reference` of `CallMonster` that measures from the target, and not from the caster.
constexpr int kFromTarget = 1;
/// How far from a called monster's spot walkable ground is looked for.
constexpr float kCallSnapRadius = 1;

}  // namespace

void SkillController::ReportActionFault(std::string_view action, const Error& error) const {
  Log::Error("SkillConfig row {}: {} in its tree: {}", _curSkillConfig ? _curSkillConfig->Id : 0, action, error.what());
}

// Targets and buffs

TreeStatus SkillController::FindTarget(int findTargetId) {
  // The search replaces the old list. It can hold a unit more than once, so an index names a place
  // in the list and not a distinct unit.
  FindTargetCtrl::FindTarget(findTargetId, Object(), *_hero, _findTarges);
  if (_findTarges.empty()) {
    BreakSkill();
    return TreeStatus::Failure;
  }
  // The first find becomes the controller's target, which CallMonster uses, as does DoEmitter when
  // the list is empty.
  _battlerCtrl->Target = _findTarges.front();
  return TreeStatus::Success;
}

TreeStatus SkillController::ClearTarget() {
  _battlerCtrl->Target = nullptr;
  return TreeStatus::Success;
}

TreeStatus SkillController::AddBuff(int buffId, float delayTime, int index) {
  // The lambda keeps the index and not the unit, so a delayed buff goes to whoever holds that
  // place in the target list when the delay ends.
  if (delayTime > 0) return After(delayTime, [=, this] { GiveBuff(buffId, index); });
  GiveBuff(buffId, index);
  return TreeStatus::Success;
}

void SkillController::GiveBuff(int buffId, int index) {
  // With two targets, index 0 or below means the caster, 1 and 2 the targets, and 3 gives no buff.
  if (index > CountOf(_findTarges)) return;
  if (const Handle<Battler> defender = index <= 0 ? _hero : At(_findTarges, index - 1)) {
    // A named local, so that it lives through the AddBuff call below; a temporary would be gone
    // before it.
    const BuffAsker asker("SkillConfig", _curSkillConfig ? _curSkillConfig->Id : 0, "AddBuff in its tree");
    BuffMgr::AddBuff(_hero, *defender, buffId);
  }
}

bool SkillController::IsHaveBuff(int buffId, int buffNum) const { return BuffMgr::HasBuff(*_hero, buffId, buffNum); }

// Emitters and walls

TreeStatus SkillController::DoEmitter(int emitterId, int index, float delayTime, int emitterIndex) {
  // An id of 0 or less starts nothing and still succeeds, so the tree goes on.
  if (emitterId <= 0) return TreeStatus::Success;
  Handle<Battler> target = _battlerCtrl->Target;
  // Without a search result the controller's current target is used and the index is ignored.
  if (!_findTarges.empty()) {
    if (index > CountOf(_findTarges)) return TreeStatus::Success;
    // Indexes 0 and 1 both mean the first target, unlike GiveBuff, where 0 is the caster.
    target = At(_findTarges, std::max(index, 1) - 1);
  }
  // The target is captured by value here, so a later search or ClearTarget during the delay does
  // not change whom the emitter is given.
  return After(Scaled(delayTime), [=, this] {
    const Handle<EmitterCtrl> emitter = EmitterMgr::CreateEnemyCtrl();
    emitter->SetData(emitterId, _hero, target, Math::kZero, Math::kZero, true);
    // Only an emitter with a positive index is noted. One without it can be reached neither by
    // DestroyEmitter nor by EndWhatWasStarted.
    if (emitterIndex > 0) _emitterDic.Set(emitterIndex, emitter);
  });
}

TreeStatus SkillController::DestroyEmitter(float delayTime, int emitterIndex) {
  if (emitterIndex <= 0) return TreeStatus::Success;
  // The emitter is looked up when the delay ends, so one that is stored under the index in the
  // meantime is found as well. It is told to end through its EndCondition and then forgotten.
  return After(delayTime, [this, emitterIndex] {
    if (const OneLife<EmitterCtrl> emitter = _emitterDic.GetOr(emitterIndex)) emitter->EndCondition = true;
    _emitterDic.Remove(emitterIndex);
  });
}

TreeStatus SkillController::CreateWindWall(int effectID, float x, float y, float z, bool dieEnd, bool canBreak,
                                           float delyTime, int hitEffectID) {
  // The effect is fetched inside the lambda, so it does not appear before the wall does.
  return After(delyTime, [=, this] {
    Effect& effect = Require(_hero->GetEffect(effectID, true), "the wind wall's effect");
    WindWallMgr::Instance().CreateWindWall(*_hero, effect, {x, y, z}, hitEffectID, canBreak, dieEnd);
  });
}

TreeStatus SkillController::BreakWindWall() {
  WindWallMgr::Instance().BreakeWindWall(*_hero);
  return TreeStatus::Success;
}

// Units

TreeStatus SkillController::CallMonster(int monsterId, float xDiff, float zDiff, int reference, float delayTime) {
  const Handle<Battler> base = reference == kFromTarget ? _battlerCtrl->Target : _hero;
  if (!base) return TreeStatus::Failure;
  // The spot is fixed before the delay, so the monster does not follow a base that moves on. A
  // base at x 5, z 3 with differences 2 and -1 gives (7, 0, 2).
  const Vec3 spot(base->Position().x + xDiff, 0, base->Position().z + zDiff);
  return After(delayTime, [this, monsterId, spot] { SpawnMonster(monsterId, spot); });
}

void SkillController::SpawnMonster(int monsterId, Vec3 spot) {
  // Asked when the delay is over, because the fight may have been won since the call. Without a
  // FightEndCtrl the monster is spawned.
  if (const auto judge = FightEndCtrl::Instance(); judge && judge->IsWin) return;
  const Handle<Monster> monster =
      SpawnMgr::Instance()->SpawnEnemy(ConfigDataMgr::RequireConfigData<MonsterConfig>(monsterId), spot);
  monster->SetBornPos(ToolKits::GetRandPos(spot, kCallSnapRadius));
  const Handle<Summon> summon = monster.As<Summon>();
  // Only a summon called by a hero or by another summon takes this step; other called monsters
  // skip it.
  if (summon && (_hero.As<Hero>() || _hero->IsSummon())) summon->SetAttByHero(*_hero);
}

TreeStatus SkillController::CallTank(int id, float keepTime) {
  Leader::Instance()->CallTank(id, keepTime);
  return TreeStatus::Success;
}

TreeStatus SkillController::KillSelf(float delayTime, bool isPlayAnimator) {
  return After(delayTime, [this, isPlayAnimator] { _hero->KillMySelf(isPlayAnimator); });
}

// Looks and sounds

TreeStatus SkillController::DoEffect(int effectId, float delayTime, float angle) {
  if (effectId <= 0) return TreeStatus::Success;
  return After(Scaled(delayTime), [this, effectId, angle] {
    const Handle<Effect> effect = _hero->GetEffect(effectId, true);
    if (!effect) return;
    effect->SetPlaySpeed(_hero->AtkAniSpd());
    // The angle is added to the effect's own turn about the y axis, so 90 with 30 gives 120. The
    // other two angles are set to 0.
    effect->gameObject->SetEulerAngles({0, effect->gameObject->EulerAngles().y + angle, 0});
    // Noted so that EndWhatWasStarted can find the effect when the skill ends.
    _effList.emplace_back(effect);
  });
}

TreeStatus SkillController::DoSound(int audioId, float delayTime) {
  if (delayTime > 0) return After(Scaled(delayTime), [this, audioId] { PlaySound(audioId); });
  PlaySound(audioId);
  return TreeStatus::Success;
}

void SkillController::PlaySound(int audioId) {
  const PlayedSound sound = AudioMgr::Play(audioId, _hero->Position());
  if (!sound) return;
  const auto row = ConfigDataMgr::GetConfigData<SoundConfig>(audioId);
  // A looping sound goes into both lists. This one keeps the id as well, since stopping the sound
  // needs both.
  if (row && row->Loop == 1) _loopAudioSourceList.push_back({audioId, sound});
  _audioSourceList.push_back(sound);
}

TreeStatus SkillController::DoShake(int shakeId, float delayTime, float time) {
  Require(CameraShakeMgr::Instance(), "the camera's shaker").PlayRow(shakeId, delayTime, time);
  return TreeStatus::Success;
}

TreeStatus SkillController::ShowSkillShake(float time) {
  // A unit without MyBlood has nothing to shake, and the step still succeeds.
  if (_hero->MyBlood) _hero->MyBlood->SetSkillShakePro(time);
  return TreeStatus::Success;
}

void SkillController::EndWhatWasStarted() {
  // Walks a copy, so that a change to _effList while an effect is destroyed cannot upset the loop.
  for (const OneLife<Effect>& effect : Snapshot(_effList)) {
    const bool isShown = effect && effect->gameObject && effect->gameObject->IsActiveSelf();
    // Only an effect that is still active and follows a position is destroyed; the others are just
    // dropped from the list.
    if (isShown && effect->Data && effect->Data->IsFollowPosition) effect->Destroy();
  }
  _effList.clear();

  for (const auto& [index, emitter] : _emitterDic) {
    // Emitters whose conditions lack EndBySkillEnd keep running, but once the dictionary is
    // cleared DestroyEmitter no longer reaches them.
    if (emitter && Contains(emitter->EndConditionList(), EmitterCtrl::EndBySkillEnd)) emitter->EndCondition = true;
  }
  _emitterDic.Clear();

  for (const auto& [id, source] : _loopAudioSourceList) {
    if (source && source->IsPlaying()) AudioMgr::Instance().Stop(source, id);
  }
  _loopAudioSourceList.clear();
  // Sounds that do not loop are not stopped here, only forgotten.
  _audioSourceList.clear();
}

}  // namespace darbi
