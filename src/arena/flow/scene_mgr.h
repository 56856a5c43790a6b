#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/config/record.h"

namespace darbi {

namespace gui {
class Panel;
}
struct DungeonConfig;
struct DungeonInfo;
struct SceneConfig;

/// Holds the chapter, the dungeon and the map being played, and moves the game between scenes. It outlives them.
class SceneMgr final : public Component {
 public:
  static SceneMgr& inst();

  /// The rows of what is being played. Null before the first load and after `Clean`.
  ConfigRef<DungeonInfo> ChapterData;
  ConfigRef<DungeonConfig> DungeonData;
  ConfigRef<SceneConfig> SceneData;
  /// The same rows for code that needs them: these raise when nothing is loaded.
  const DungeonInfo& Chapter() const;
  const DungeonConfig& Dungeon() const;
  const SceneConfig& Scene() const;
  /// These are 0 when nothing is loaded.
  int ChapterId() const;
  int ChapterType() const;
  int DungeonId() const;
  /// Whether the chapter is fought against another player's heroes.
  bool IsPVPChapter() const;

  /// The monsters' attribute level, and their extra drops by monster type. An endless stage brings its own.
  int DungeonAttLv = 0;
  OrderedMap<int, std::vector<int>> DropForMonster;

  bool IsFirstDungeonOfChapter() const;
  /// True also when no chapter is loaded.
  bool IsLastDungeonOfChapter() const;

  /// The way into a fight. `dungeonIdx` counts from 0.
  void LoadChapter(int chapterId, int dungeonIdx);
  /// Draws one of the dungeon's maps, or takes the one that an interrupted run of it had, and loads that.
  /// Either raises, when a row that the start needs is missing, after the game has gone back to the lobby.
  void LoadDungeon(int dungeonId);
  /// How many starts of a dungeon have failed since the program began, and the fault of the last one. After each the
  /// game went back to the lobby, or stayed there.
  int FailedStarts() const { return _failedStarts; }
  const std::string& LastStartFault() const { return _lastStartFault; }
  /// A start that cannot go on, also one that a fight's own start finds out: the fault is logged, the loading view
  /// goes, and the game goes back to the lobby.
  void AbandonStart(std::string fault);
  /// Starts `DoLoadMap` behind the loading view.
  void LoadMap(std::string mapName, std::function<void()> callBack = nullptr);
  /// Loads the scene and what its fight needs. A scene whose name begins with "Map" or "map" gets an arena. A scene
  /// that cannot be loaded, or a map without its leader, is named once, and the game goes back to the lobby without a
  /// fight.
  Routine DoLoadMap(std::string mapName, std::function<void()> callBack = nullptr);
  /// Asks the scripts to start the dungeon that the server has named.
  void LoadNextDungeon();
  void Clean();

  /// The loading view: `Init` makes it and `Dispose` ends it.
  void Init();
  void Dispose();
  void ShowRandomTip(int dungeonId);
  /// The text of one of these ids.
  std::string GetRandomtTip(const std::vector<int>& tips) const;

  /// Loads at once. `isClean` unloads the bundles afterwards. The scene "Login" also logs out and ends the chapter.
  static void LoadScene(std::string_view sceneName, bool isClean);
  /// Does nothing while there is a lobby.
  static void GotoLobbyScene(bool unload);
  /// Loads the scene that the end views are shown in, and then calls the callback, if there is one.
  static void GoToFightToLobbyScene(std::function<void()> callback);

 private:
  /// The fault completes "the scene ... " in the line that names the map.
  void AbandonMap(const std::string& mapName, std::string_view fault);
  /// Runs the first steps of a start; one that raises fails the start, and the error goes on to the caller.
  void Starting(const std::function<void()>& start);
  /// `AbandonStart` for a fault that the caller names.
  void FailStart(std::string fault);
  void StartDungeon(int dungeonId);

  Handle<gui::Panel> _loadingView;
  int _failedStarts = 0;
  std::string _lastStartFault;
};

}  // namespace darbi
