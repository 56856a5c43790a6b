-- The pedlar's stall. The library opens it through WindowManager.ShowFightShop with the items it drew; each costs its
-- FightShopPrice in the coins that the chapter has picked up, and goes to the controlled hero. The fight waits.
local cjson = require "cjson"

ShopCtrl = {}

local COINS = 7
local ROWS = 3

local view

local function Close()
  Views.Close(view)
  view = nil
end

local function Coins() return ArenaMgr.CurFightRewards[COINS] or 0 end

local function ShowCoins() view:GetChild("coins").Text = string.format("You have %d coins", Coins()) end

local function Offer(button, item)
  button.Text = string.format("%s for %d", ConfigDataMgr.GetTextById(item.Desc), item.FightShopPrice)
  button:SetOnClick(function()
    if Coins() < item.FightShopPrice then return end
    ArenaMgr.AddFightReward(COINS, -item.FightShopPrice)
    PickePropCtrl.Inst:Handle(item.Code, nil, nil, -1, true, true)
    button.Visible = false
    ShowCoins()
  end)
end

function WindowManager.ShowFightShop(itemCode, itemsJson)
  local items = cjson.decode(itemsJson)
  Close()
  GameSetting.SetTimeScale(0)
  view = Views.Open("Shop")
  for row = 1, ROWS do
    local button = view:GetChild("buy" .. row)
    -- A place that the draw left empty comes as null.
    local item = items[row]
    if item == cjson.null then item = nil end
    button.Visible = item ~= nil
    if item then Offer(button, item) end
  end
  ShowCoins()
  view:GetChild("leave"):SetOnClick(function()
    Close()
    GameSetting.SetTimeScale(ArenaMgr.TimeScale)
  end)
end

ShopCtrl.Close = Close
