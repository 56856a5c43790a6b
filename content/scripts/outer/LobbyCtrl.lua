-- The lobby, which the library opens and closes with the scene "Lobby".
LobbyCtrl = {}

local view

function LobbyCtrl.Init()
  view = Gui.Packages.Create("Common", "BG_Animation")
  Gui.Root:AddChildAt(view, 0)
  view:MakeFullScreen()
end

function LobbyCtrl.Destroy()
  if Engine.IsAlive(view) then view:Dispose() end
  view = nil
end
