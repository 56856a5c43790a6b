/*
 * Exposes the network client, the cipher, a few game settings and the `FightInfo` record to the
 * scripts. `RegisterNetServices` only hands `BindNet` over as a binder; the classes and functions
 * are bound when that runs with a module.
 */
#include "services/net/bindings.h"

#include "engine/script/module.h"
#include "services/game_setting.h"
#include "services/net/messages/requests.h"
#include "services/net/network_adapter.h"
#include "services/net/rc4.h"

namespace darbi {
namespace {

void BindNet(script::Module& module) {
  // The quoted names are the ones the scripts use, so a C++ method can be renamed freely as long
  // as its string stays.
  module.Class<NetworkAdapter>("Assets.NLua.Scripts.NetworkAdapter")
      .StaticProperty("Instance", &NetworkAdapter::Instance)
      .Method("RegisterCbFunc", &NetworkAdapter::RegisterCbFunc)
      .Method("SendToServer", &NetworkAdapter::SendToServer)
      .Method("HttpPost", &NetworkAdapter::HttpPost)
      .Method("HttpGet", &NetworkAdapter::HttpGet)
      .Method("GetNetTimingData", &NetworkAdapter::GetNetTimingData);

  module.Statics("RC4")
      .Static("Encrypt", &RC4::Encrypt)
      .Static("Decrypt", &RC4::Decrypt)
      .Static("Encrypt_utf8", &RC4::Encrypt_utf8)
      .Static("Decrypt_utf8", &RC4::Decrypt_utf8)
      // A script's bytes are a string like its texts, so the form for bytes needs a name of its own.
      .Static("EncryptOutput", &RC4::EncryptOutput);

  module.Statics("GameSetting")
      .StaticProperty("ServerUrl", &GameSetting::ServerUrl, &GameSetting::SetServerUrl)
      .StaticProperty("CollectNetTiming", &GameSetting::CollectNetTiming, &GameSetting::SetCollectNetTiming)
      .Static("SetTimeScale", &GameSetting::SetTimeScale);

  // Scripts may construct this record themselves, unlike `NetworkAdapter`, which is bound without
  // a constructor and reached through `Instance`.
  module.Class<FightInfo>("FightInfo").Constructor<>();
}

}  // namespace

void RegisterNetServices() { script::AddBinder(BindNet); }

}  // namespace darbi
