-- The revive offer, which the library opens through the view "ShowRevive" when the squad has fallen and a revive is
-- still to be had. Rising again costs nothing here; giving up reports the dungeon as lost.
ReviveCtrl = {}

local view

local function Close()
  Views.Close(view)
  view = nil
end

local function Revive()
  Server.Send("C2GFightRelive", {}, function(answer)
    Close()
    Player.Inst.Data.RemainReviveIndex = answer.remainReviveIndex
    ArenaMgr.Instance:ReiviveAllHero()
  end)
end

local function GiveUp()
  Close()
  ArenaMgr.Instance:PickUpDungeonItem()
  FightEndCtrl.SendDungeonEnd(false, false)
end

function ReviveCtrl.Show()
  Close()
  view = Views.Open("Revive")
  view:GetChild("revive"):SetOnClick(Revive)
  view:GetChild("giveup"):SetOnClick(GiveUp)
end

ReviveCtrl.Close = Close
