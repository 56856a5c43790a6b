-- The entry script. The library runs it once the game's data is loaded, and then calls GameStart.
require "outer.Server"
require "outer.Views"
require "outer.LoginCtrl"
require "outer.LobbyCtrl"
require "outer.ChapterCtrl"
require "outer.ResultCtrl"
require "outer.PauseCtrl"
require "outer.ReviveCtrl"
require "outer.FightTables"
require "outer.FightEndLuaCtrl"
require "outer.ShopCtrl"
require "outer.DevCtrl"

function GameStart()
  Server.Init()
  -- The library loads its own interface packages; the game's are its own to load.
  Assets.Script.AssetLoader.UiLoader.Instance:Load("Lobby")
  ResultCtrl.Init()
  Assets.Script.AssetLoader.SceneLoader.Instance:LoadSceneSync("Login")
end

-- Called before the library replaces the VM. Widgets outlive it, so they are taken down here.
function LuaDispose()
  LobbyCtrl.Destroy()
  ResultCtrl.Close()
  PauseCtrl.Close()
  ReviveCtrl.Close()
  ShopCtrl.Close()
end

function Hot_Code(name, code)
  assert(loadstring(code, "@" .. name))()
end
