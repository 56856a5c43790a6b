-- The pause: the library stops the fight when its pause button is tapped, and this view ends it either way.
PauseCtrl = {}

local view

local function Close()
  Views.Close(view)
  view = nil
end

function PauseCtrl.Show()
  Close()
  view = Views.Open("Pause")
  view:GetChild("resume"):SetOnClick(function()
    Close()
    GameSetting.SetTimeScale(ArenaMgr.TimeScale)
  end)
  view:GetChild("quit"):SetOnClick(function()
    Close()
    ArenaMgr.QuitFight()
  end)
end

PauseCtrl.Close = Close
