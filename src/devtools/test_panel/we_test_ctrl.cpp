/*
 * Steers the controlled hero and answers an open offer in two separate steps of each frame,
 * keeping no state of its own between frames. Without an arena, a leader or a current hero, the
 * whole frame is skipped, offers included.
 */
#include "devtools/test_panel/we_test_ctrl.h"

#include "arena/arena_mgr.h"
#include "engine/base/log.h"
#include "engine/loop/application.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "projectiles/props/prop.h"
#include "ui/bindings/choice_views.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/friend_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// The first prop still on the map.
Handle<Prop> FirstProp(const ArenaMgr& arena) {
  // Empty handles are passed over, and list order decides, not distance: [empty, B, C] gives B.
  for (const Handle<Prop>& prop : arena.Props) {
    if (prop) return prop;
  }
  return nullptr;
}

/// The three-choose-one offer while it is on the screen.
Handle<FUI_SelectPropView> OpenOffer() {
  const Handle<FightViewCtrl> display = FightViewCtrl::Instance();
  if (!display || !display->View || !display->View->m_n11) return nullptr;
  const Handle<FUI_SelectPropView> offer = display->View->m_n11;
  return offer->IsVisible() ? offer : nullptr;
}

}  // namespace

void WeTestCtrl::OnFrame() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  const Handle<Leader> leader = Leader::Instance();
  if (!arena || !leader || !leader->CurHero) return;
  Hero& hero = *leader->CurHero;
  const Handle<FriendCtrl> controller = hero.MyFriendCtrl;
  const Handle<NavMeshAgent> agent = controller ? controller->MyNavAgent : nullptr;

  if (agent) {
    // The target is chosen afresh each frame, so once a prop's handle is empty the hero heads for
    // the next one.
    if (const Handle<Prop> prop = FirstProp(*arena); prop && agent->IsEnabled()) {
      agent->SetDestination(prop->Object().Position());
    }
    // Follows the agent's path even when no prop was found, so a hero left without one goes idle.
    if (controller) agent->HasPath() ? controller->Run() : controller->Idle();
  }

  // Stands outside the agent's block, so that an offer is answered even for a hero without an
  // agent.
  if (const Handle<FUI_SelectPropView> offer = OpenOffer()) {
    const Handle<FUI_PropItem> card = offer->PropItems[Random::Range(0, static_cast<int>(offer->PropItems.size()))];
    if (card) card->FireClick();
  }
}

void WeTestCtrl::OnDestroy() {
  Log::Info("Application.Quit");
  Application::Quit();
}

}  // namespace darbi
