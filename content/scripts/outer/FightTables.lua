-- What the fight asks of the scripts by name. Of its own the sample draws only the pause over the fight's display;
-- the library draws the rest, so several of these have nothing to do here.
FightView = {}
-- The sample adds nothing of its own to the fight's display.
function FightView.Init(view) end
-- The sample puts no buttons of its own beside the skill panel, so its side moves nothing here.
function FightView.ChangeSkillPosBtn() end
function FightView.ShowStopView(isShown) PauseCtrl.Show() end
function FightView.Hide() PauseCtrl.Close() end
-- Called only once a script sets FightViewCtrl.Instance.useCSharpFN to false; the sample lets the library draw the bar.
function FightView.UpdateBossTotalHurt() end
function FightView.GetLuckBossLevelHurt() return "[1000,2000,3000]" end
-- Called only when a script asks the display for it; every choice of the sample goes through the library's roll.
function FightView.ShowSelectPropView(pickId, itemIds) end
function FightView.Dispose()
  PauseCtrl.Close()
  ReviveCtrl.Close()
  ShopCtrl.Close()
end
-- Three teams in a row: the arena waits for the scripts before each team fight, and after each but the last.
local LAST_TEAM = 3
function FightView.ShowStart() ArenaMgr.Instance:StartFight() end
function FightView.ShowResule()
  local arena = ArenaMgr.Instance
  if arena.TeamIndex < LAST_TEAM then arena:GoToReStrart() end
end
function FightView.ShowOpening() ArenaMgr.Instance:StartFight() end

-- The pause button of the roll of three cards. The roll holds the fight, so going back to it keeps the fight stopped.
FightStopView = {}
function FightStopView.Show(isShown) PauseCtrl.Show(true) end

-- The views that offer or grant several items at once open for items of Type 10, 12, 14 and 15, which the sample has none of.
WindowManager = {}
function WindowManager.ShowMultipleChooseMultipleView(holder, itemCode, itemListJson) end
function WindowManager.ShowGetMultipleChooseView(holder, itemCode, itemListJson) end
function WindowManager.CleanMultipleChoose() end
function WindowManager.CleanGetMultipleChoose() end

-- No adverts and no purchases: the roll's button for another draw stays as the library made it, with no red point.
CsViewManager = {}
function CsViewManager.CsCreateAdButton(button, a, b, name, c, payId, callback) end
function CsViewManager.CsDisableRedpoint(button) end

-- No adverts and no purchases. The one offer is a free revive, once a chapter: the server counts the revives from 1.
local REVIVE_PAY_ID = 5
local FREE_REVIVES = 1
Config = {}
function Config.GetAdOrPayCostData(id, index)
  if id == REVIVE_PAY_ID and index <= FREE_REVIVES then return {0} end
  return nil
end
function Config.GetAdOrPayMaxCount(id) return id == REVIVE_PAY_ID and FREE_REVIVES or 0 end

ToolManager = {}
function ToolManager.GetToolCount(toolId) return 0 end

function CsGetHeroAbilityPool(heroId, starLv) return nil end
function CameraParamPos() return {0, 15, -11} end
function CameraRotation() return {54, 0, 0} end
