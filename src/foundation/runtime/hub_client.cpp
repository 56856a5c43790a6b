/*
 * Subscribes OnUpdate to the hub's per-frame event, with the _hub handle doubling as the record of
 * being subscribed.
 */
#include "foundation/runtime/hub_client.h"

#include "foundation/runtime/union_mono_mgr.h"

namespace darbi {

void HubClient::JoinHub() {
  if (_hub) return;
  _hub = UnionMonoMgr::Instance();
  _hub->OnUpdate.Add(*this, &HubClient::OnUpdate);
}

void HubClient::LeaveHub() {
  if (const auto hub = std::exchange(_hub, nullptr)) hub->OnUpdate.Remove(*this, &HubClient::OnUpdate);
}

}  // namespace darbi
