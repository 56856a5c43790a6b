-- The pause: the library stops the fight when its pause button is tapped, and this view ends it either way.
PauseCtrl = {}

local view

local function Close()
  if Engine.IsAlive(view) then view:Dispose() end
  view = nil
end

function PauseCtrl.Show()
  Close()
  view = Gui.Packages.Create("Lobby", "Pause")
  Gui.Root:AddChild(view)
  view:MakeFullScreen()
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
