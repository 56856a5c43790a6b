-- Requests to the game server.
local cjson = require "cjson"
local NetworkAdapter = Assets.NLua.Scripts.NetworkAdapter

Server = {}

local function OnAnswer(protocol, onDone, _, success, text)
  local isJson, answer = pcall(cjson.decode, text or "")
  if isJson and type(answer) == "table" and answer.error then
    error(protocol .. " failed: " .. tostring(answer.error))
  elseif not success or not isJson or type(answer) ~= "table" then
    error(protocol .. " failed: the game server gave no answer")
  elseif (answer.status or 0) ~= 0 then
    WindowMgr.ShowTips(answer.status)
  else
    onDone(answer, text)
  end
end

function Server.Init()
  GameSetting.ServerUrl = Assets.Script.AssetLoader.StartupConfig.Instance:ConfigItemAsString("game_server", "")
  NetworkAdapter.Instance:RegisterCbFunc(OnAnswer)
end

-- onDone gets the answer as a table and as its text, unless the server refuses; then the player is told why.
function Server.Send(protocol, message, onDone)
  NetworkAdapter.Instance:SendToServer(protocol, cjson.encode(message), onDone)
end
