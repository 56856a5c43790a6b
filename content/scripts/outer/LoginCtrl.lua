-- The way in: the kit says who the player is, and the game server then logs that player's role in.
local cjson = require "cjson"
local Sdk = Assets.Script.SdkScript

LoginCtrl = {}

local KIT_LOGIN = 2

local function LogRoleIn(userId)
  Server.Send("C2GRoleLogin", {userId = userId, isReconnect = false}, function(_, text)
    Assets.NLua.Scripts.DataTransfer.OnRoleLoginSuccess(text)
    Assets.Script.AssetLoader.SceneLoader.Instance:LoadSceneSync("Lobby")
  end)
end

local function OnKitResult(action, _, message, data)
  if action ~= KIT_LOGIN then return end
  -- The kit reports a failed login by its message alone.
  if message ~= "Already Login" then error("the kit refused the login: " .. message) end
  Sdk.SdkMgr.SetSdkCallBackFunc(nil)
  local account = cjson.decode(data)
  Server.Send("C2GSDKLogin", {userId = account.userId, token = account.token}, function(answer)
    LogRoleIn(answer.userId)
  end)
end

-- Called when the scene "Login" starts.
function LoginCtrl.Init()
  local TipsWindow = Assets.Script.Outer.Common.TipsWindow
  if not TipsWindow.HasInstance() then TipsWindow.Instance:Init() end
  Sdk.SdkMgr.SetSdkCallBackFunc(OnKitResult)
  Sdk.NSQV.QuorvelNSDK.Instance:SDKLogin()
end
