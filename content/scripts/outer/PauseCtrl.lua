-- The pause: the library stops the fight when its pause button is tapped, and this view ends it either way. Over a view
-- that holds the fight itself (the roll of cards), going back leaves the fight stopped for that view.
PauseCtrl = {}

local view

local function Close()
  Views.Close(view)
  view = nil
end

function PauseCtrl.Show(overHeldView)
  Close()
  view = Views.Open("Pause")
  view:GetChild("resume"):SetOnClick(function()
    Close()
    if not overHeldView then GameSetting.SetTimeScale(ArenaMgr.TimeScale) end
  end)
  view:GetChild("quit"):SetOnClick(function()
    Close()
    ArenaMgr.QuitFight()
  end)
end

PauseCtrl.Close = Close
