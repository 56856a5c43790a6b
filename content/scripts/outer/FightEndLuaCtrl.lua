-- The fight's end, decided here while GameSetting.UseLuaFightLogic is set. A dungeon won by a number of kills is judged
-- here; every other question goes to the library's own rules, and so do the steps that follow a decision.
local LuaUseKit = Assets.NLua.Scripts.LuaUseKit

FightEndLuaCtrl = {}

local MONSTER_DIED = 1
local GOAL_KILLS = 4
local GUILD_BATTLE, MINE = 12, 17

-- The library's own step, which would otherwise hand the question straight back to this table.
local function Natively(step)
  GameSetting.UseLuaFightLogic = false
  local ok, message = pcall(step, FightEndCtrl.Instance)
  GameSetting.UseLuaFightLogic = true
  if not ok then error(message, 0) end
end

function FightEndLuaCtrl.HandleGameOver(kind, obj)
  local goal = SceneMgr.inst.DungeonData.Goal
  if kind == MONSTER_DIED and goal[1] == GOAL_KILLS and not ArenaMgr.Instance.IsStop then
    if LuaUseKit.GetKillMonsterCount() >= goal[2] then FightEndLuaCtrl.FightEnd(true) end
    return
  end
  Natively(function(judge) judge:HandleGameOver(obj) end)
end

function FightEndLuaCtrl.FightEnd(isVictory)
  Natively(function(judge) judge:FightEnd(isVictory) end)
end

function FightEndLuaCtrl.FightEndNow(isVictory, showDieView)
  Natively(function(judge) judge:FightEndNow(isVictory, showDieView) end)
end

function FightEndLuaCtrl.SendDungeonEnd(isWin, isUnlimited)
  Natively(function() FightEndCtrl.SendDungeonEnd(isWin, isUnlimited) end)
end

-- Leaving the fight after the server's answer: some fights against other players go straight back to the lobby.
function FightEndLuaCtrl.ShowEndView(isVictory, text)
  local type = SceneMgr.inst.ChapterData.Type
  if type == GUILD_BATTLE or type == MINE then
    GameSetting.SetTimeScale(1)
    Player.Inst:ClearChapterFightData()
    SceneMgr.GotoLobbyScene(true)
  else
    SceneMgr.GoToFightToLobbyScene(function() ResultCtrl.Show(isVictory, text) end)
  end
end
