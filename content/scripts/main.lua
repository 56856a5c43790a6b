-- The entry script. The library runs it once the game's data is loaded, and then calls GameStart.
require "outer.Server"
require "outer.LoginCtrl"
require "outer.LobbyCtrl"

function GameStart()
  Server.Init()
  Assets.Script.AssetLoader.SceneLoader.Instance:LoadSceneSync("Login")
end

-- Called before the library replaces the VM. Widgets outlive it, so they are taken down here.
function LuaDispose()
  LobbyCtrl.Destroy()
end

function Hot_Code(name, code)
  assert(loadstring(code, "@" .. name))()
end
