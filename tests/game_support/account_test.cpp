/*
 * Builds a client connected to a local test server and gives tests access to what it sends and
 * raises. Setup creates the tables, network components, services and a fresh Lua VM, in which a
 * recorder writes game events into the global `events`. Tests then log in, take the recorded
 * events and read the messages the server received.
 */
#include "tests/game_support/account_test.h"

#include "engine/scene/scene_object.h"
#include "services/game_setting.h"
#include "services/log/bindings.h"
#include "services/net/bindings.h"
#include "services/net/db_save_handler.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/server_req.h"
#include "services/player/bindings.h"
#include "startup/lua/data_transfer.h"

namespace darbi::test {

AccountTest::AccountTest(void (*install)()) {
  // Runs before StartClient, so that what it registers is there when RestartLua starts the
  // scripts.
  if (install) install();
  peer.ReplyToOthers(PeerReply::Ok("{}"));
  StartClient();
}

void AccountTest::StartClient() {
  // `emplace` destroys the tables of an earlier start before it builds new ones.
  tables.emplace().Add("Commondefine", R"([{"ID":6,"value":"300"},{"ID":7,"value":"2"}])");
  const auto root = SceneObject::Create("Root");
  root->KeepAcrossScenes();
  root->AddComponent<NetworkMgr>();
  root->AddComponent<NetMsgRcvHandler>();
  root->AddComponent<DBSaveHandler>();
  GameSetting::SetServerUrl(peer.Url("/"));
  // Where the answers that end a fight lead.
  AddScene("FightToLobby", R"({"objects": []})");

  RegisterLogServices();
  RegisterNetServices();
  RegisterPlayerServices();
  RestartLua();
  // This has to follow RestartLua, as the globals belong to the new VM. The arguments become
  // strings because table.concat refuses booleans and tables.
  RunLua(R"(
    events = {}
    function Recorder(slot)
      return function(...)
        local words = {slot, ...}
        for i, word in ipairs(words) do words[i] = tostring(word) end
        table.insert(events, table.concat(words, " "))
      end
    end)");
  for (const int slot : {0, 6, 8, 9}) RecordEvents(slot);
}

void AccountTest::RecordEvents(int slot) {
  DataTransfer::SetGameEvtFunc(slot, Eval<script::Function>("Recorder(...)", slot));
}

void AccountTest::LogIn(std::string_view answer) { DataTransfer::OnRoleLoginSuccess(answer); }

void AccountTest::LogInQuietly() {
  LogIn();
  NetworkMgr::Inst()->IsLoginSucess = false;
  // Saves while the login flag is down; the flag is raised again before the test continues.
  DBSaveHandler::Save();
  NetworkMgr::Inst()->IsLoginSucess = true;
  TakeEvents();
}

std::vector<std::string> AccountTest::TakeEvents() {
  auto events = Eval<std::vector<std::string>>("events");
  // The recorders look up the global `events` at each call, so a new empty table is enough to
  // start over.
  RunLua("events = {}");
  return events;
}

std::vector<std::string> AccountTest::Messages(std::string_view protocol) const {
  std::vector<std::string> messages;
  for (const PeerRequest& request : peer.Requests(fmt::format("/{}", protocol))) {
    messages.push_back(FromJsonText<ServerReq>(request.body).Open());
  }
  return messages;
}

}  // namespace darbi::test
