/*
 * Gathers changed save values in a global queue and sends them as one JSON batch. `OnCheck`
 * reschedules itself and calls `Save`, which empties the queue before sending. A batch that fails
 * goes through `QueueAgain`, which puts back only what still matters.
 */
#include "services/net/db_save_handler.h"

#include "engine/base/global.h"
#include "services/net/messages/requests.h"
#include "services/net/network_mgr.h"
#include "services/net/save_util.h"
#include "services/player/player.h"

namespace darbi {
namespace {

constexpr float kFlushSeconds = 1;

/// Stored texts by save key.
using Batch = OrderedMap<std::string, std::string>;

struct Queue : Tracked {
  Batch dirtyData;
};

// Runs after the request has ended, when the player may have changed role or the value may be
// newer. If the batch holds "5" for a key and the current text is "6", the key is skipped.
// `TryAdd` leaves an entry queued in the meantime as it is.
void QueueAgain(const Batch& batch, int64_t roleId) {
  const Handle<NetworkMgr> network = NetworkMgr::Inst();
  if (!network || !network->IsLoginSucess || !Player::Inst().IsMe(roleId)) return;
  for (const auto& [key, stored] : batch) {
    const std::string* current = SaveUtil::FindStoredText(key);
    if (current && *current == stored) Global<Queue>().dirtyData.TryAdd(key, stored);
  }
}

}  // namespace

Handle<DBSaveHandler> DBSaveHandler::Inst() { return Global<Handle<DBSaveHandler>>(); }

void DBSaveHandler::Add(std::string key, std::string stored) {
  Global<Queue>().dirtyData.Set(std::move(key), std::move(stored));
}

void DBSaveHandler::Save() {
  Queue& queue = Global<Queue>();
  if (queue.dirtyData.empty()) return;
  // Emptied before the request goes out, so values added while it is under way form the next
  // batch.
  const Batch batch = std::exchange(queue.dirtyData, {});
  // JSON within JSON: the batch becomes text first, and that text is one string field of the
  // message.
  const auto call = NetworkMgr::SendToServer(RecordName<C2GSaveData>(), ToJsonText(C2GSaveData{ToJsonText(batch)}));
  if (!call) return;

  // Not as the request's handler: a failure would then run the steps that end a request, and unpause a paused fight.
  call->OnDone.Add(queue, [&ended = *call, batch, roleId = Player::Inst().Data.roleId] {
    if (!ended.response || !ended.response->IsSuccess()) QueueAgain(batch, roleId);
  });
}

void DBSaveHandler::OnCreate() {
  Global<Handle<DBSaveHandler>>() = this;
  OnCheck();
}

void DBSaveHandler::OnCheck() {
  ScheduleCall("OnCheck", kFlushSeconds, [this] { OnCheck(); });
  Save();
}

}  // namespace darbi
