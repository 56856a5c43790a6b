-- The chapter's result, which the library shows through the views "ShowVictory" and "ShowLose" with the server's answer.
local cjson = require "cjson"

ResultCtrl = {}

local view

local function Close()
  Views.Close(view)
  view = nil
end

function ResultCtrl.Show(isVictory, text)
  Close()
  local answer = cjson.decode(text)
  view = Views.Open("Result")
  -- Only the answer to quitting has a type.
  view:GetChild("title").Text = isVictory and "Victory" or answer.type and "Left" or "Defeat"
  view:GetChild("summary").Text = string.format("Experience %d, %d seconds", answer.exp or 0, answer.curChapterTime or 0)
  view:GetChild("lobby"):SetOnClick(function()
    Close()
    -- The chapter is over, so the lobby has nothing to go on with.
    Player.Inst:ClearChapterFightData()
    SceneMgr.GotoLobbyScene(true)
  end)
end

local views = {
  ShowVictory = function(data) ResultCtrl.Show(true, data) end,
  ShowLose = function(data) ResultCtrl.Show(false, data) end,
  ShowRevive = function() ReviveCtrl.Show() end,
}

function ResultCtrl.Init()
  Assets.NLua.Scripts.DataTransfer.SetGameEvtFunc(7, function(viewId, data)
    local handler = views[viewId]
    if handler then handler(data) end
  end)
end

ResultCtrl.Close = Close
