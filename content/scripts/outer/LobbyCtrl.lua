-- The lobby, which the library opens and closes with the scene "Lobby".
LobbyCtrl = {}

local view

function LobbyCtrl.Init()
  view = Gui.Packages.Create("Lobby", "Page")
  Gui.Root:AddChildAt(view, 0)
  view:MakeFullScreen()
  view:GetChild("chapter1"):SetOnClick(function()
    view:GetChild("chapter1").Touchable = false
    HomePageCtrl.StartChapter(1)
  end)
end

function LobbyCtrl.Destroy()
  if Engine.IsAlive(view) then view:Dispose() end
  view = nil
end
