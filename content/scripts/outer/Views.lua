-- The sample's own views over the fight and the result: components of the package "Lobby", over the whole screen.
Views = {}

function Views.Open(component)
  local view = Gui.Packages.Create("Lobby", component)
  Gui.Root:AddChild(view)
  view:MakeFullScreen()
  return view
end

-- Nothing happens to a view that is gone already, or none.
function Views.Close(view)
  if Engine.IsAlive(view) then view:Dispose() end
end
