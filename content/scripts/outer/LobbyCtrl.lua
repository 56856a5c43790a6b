-- The lobby, which the library opens and closes with the scene "Lobby".
LobbyCtrl = {}

local view

-- Each has a button "chapter" .. id on the page.
local CHAPTERS = {1, 2, 8, 9, 10, 12, 13, 15, 17}

function LobbyCtrl.Init()
  view = Gui.Packages.Create("Lobby", "Page")
  Gui.Root:AddChildAt(view, 0)
  view:MakeFullScreen()
  for _, chapterId in ipairs(CHAPTERS) do
    local button = view:GetChild("chapter" .. chapterId)
    button:SetOnClick(function()
      button.Touchable = false
      HomePageCtrl.StartChapter(chapterId)
    end)
  end
  -- A chapter left unfinished, when the game was closed in a fight, goes on with the dungeon it stood in. A chapter that
  -- came to its result is over by the time the result view opens the lobby.
  local data = Player.Inst.Data
  if data.IsFightEnd == 0 then HomePageCtrl.SendDungeonStart(data.CurChapterId, data.CurDungeonIdx) end
end

function LobbyCtrl.Destroy()
  if Engine.IsAlive(view) then view:Dispose() end
  view = nil
end
