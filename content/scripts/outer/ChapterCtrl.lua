-- A chapter from the lobby to its result: the server opens it and each of its dungeons, the library fights them.
local DataTransfer = Assets.NLua.Scripts.DataTransfer

HomePageCtrl = {}

-- The library calls this after a won dungeon that was not the chapter's last, and the lobby for the first one.
function HomePageCtrl.SendDungeonStart(chapterId, dungeonIdx)
  Server.Send("C2GDungeonStart", {curChapterId = chapterId, curDungeonIdx = dungeonIdx}, function(answer, text)
    DataTransfer.OnUpdateDungeonData(text)
    SceneMgr.inst:LoadChapter(answer.curChapterId, answer.curDungeonIdx)
  end)
end

function HomePageCtrl.StartChapter(chapterId)
  Server.Send("C2GFightStart", {chapterId = chapterId}, function(_, text)
    DataTransfer.OnDungeonStart(text)
    HomePageCtrl.SendDungeonStart(chapterId, 0)
  end)
end
