-- The least that a fight needs of the scripts. What the fight calls is noted in `calls`, with its plain arguments.
calls = {}

local function Noting(name)
  return function(...)
    local words = {name}
    for i = 1, select("#", ...) do
      local value = select(i, ...)
      if type(value) ~= "userdata" and type(value) ~= "function" then table.insert(words, tostring(value)) end
    end
    table.insert(calls, table.concat(words, " "))
  end
end

local function Stub(tableName, functionNames)
  _G[tableName] = {}
  for name in functionNames:gmatch("%S+") do _G[tableName][name] = Noting(tableName .. "." .. name) end
end

Stub("FightView", [[Init ChangeSkillPosBtn ShowStopView Hide UpdateBossTotalHurt ShowSelectPropView Dispose
                    ShowStart ShowOpening ShowResule]])
Stub("FightEndLuaCtrl", "HandleGameOver FightEnd FightEndNow SendDungeonEnd ShowEndView")
Stub("WindowManager", [[ShowFightShop ShowMultipleChooseMultipleView ShowGetMultipleChooseView CleanMultipleChoose
                        CleanGetMultipleChoose]])
Stub("CsViewManager", "CsCreateAdButton CsDisableRedpoint")
Stub("FightStopView", "Show")
Stub("HomePageCtrl", "SendDungeonStart")

-- The library keeps some of these functions, so a test changes the values that they answer.
abilityPools = {}  -- JSON text by hero id
payCost = nil      -- a list here puts a revive or a re-draw on offer
payMaxCount = 0
toolCounts = {}
luckBossLevels = "[100,200,300]"

function CsGetHeroAbilityPool(heroId) return abilityPools[heroId] end
function CameraParamPos() return {0, 0, 0} end
function CameraRotation() return {54, 0, 0} end
function FightView.GetLuckBossLevelHurt() return luckBossLevels end
Config = {
  GetAdOrPayCostData = function() return payCost end,
  GetAdOrPayMaxCount = function() return payMaxCount end,
}
ToolManager = {GetToolCount = function(toolId) return toolCounts[toolId] or 0 end}
