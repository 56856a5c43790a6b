-- What the developer panels ask of the scripts: replaying the tutorial, a gift code, a test purchase, the web view, and
-- the resource audit. None of it is reachable by a player.
local cjson = require "cjson"
local Sdk = Assets.Script.SdkScript
local StartupConfig = Assets.Script.AssetLoader.StartupConfig

local TUTORIAL_CHAPTER = 2
local NO_GIFT_CODES = 4
local NO_WEB_PAGE = 5
local TEST_PRODUCT = {productId = "test.coins", productName = "A handful of coins", productDesc = "A test purchase",
                      price = 1, ratio = 10, buyNum = 1, coinNum = 10}

GuideCtrl = {}

-- Command 47: plays the tutorial again from its first dungeon, whatever the step asked; the library's lessons have no
-- other entry.
function GuideCtrl.DoGuideGm(step)
  if step < 0 then return end
  HomePageCtrl.StartChapter(TUTORIAL_CHAPTER)
end

MallManager = {}

-- Command 999: the sample sells nothing, so every code is refused with a tip.
function MallManager.CdKeyExchange(code)
  WindowMgr.ShowTips(NO_GIFT_CODES)
end

NSQVSdkManager = {}

-- The test panel's purchase goes through the kit like any other; its answer comes to the kit's callback.
function NSQVSdkManager.TestPay()
  local order = {uid = Sdk.SdkMgr.Uid}
  for key, value in pairs(TEST_PRODUCT) do order[key] = value end
  Sdk.NSQV.QuorvelNSDK.Instance:Pay(cjson.encode(order))
end

SdkManager = {}

-- The page is a start-up setting ("notice_url"); without one there is nothing to open.
function SdkManager.OpenWebView()
  local url = StartupConfig.Instance:ConfigItemAsString("notice_url", "")
  if url == "" then
    WindowMgr.ShowTips(NO_WEB_PAGE)
    return
  end
  Sdk.SdkMgr.OpenUrl("Notice", url, 2, false)
end

-- The resources that were asked about, each once, in the order asked.
ClassifyRes = {Used = {}}

function ClassifyRes.CheckResUseState(url)
  if not ClassifyRes.Used[url] then
    ClassifyRes.Used[url] = true
    table.insert(ClassifyRes.Used, url)
  end
end
