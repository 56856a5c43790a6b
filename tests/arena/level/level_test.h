#pragma once

#include "arena/level/scene_controller.h"
#include "engine/trees/agent_class.h"
#include "tests/game_support/fight_test.h"

namespace darbi::test {

/// Calls the level script's words as a tree does, so each argument has to have exactly its parameter's type.
class LevelTest : public FightTest {
 protected:
  template <class Answer = int>
  static Answer Ask(const std::string& word, const std::vector<TreeValue>& arguments = {}) {
    const TreeMethod& method = AgentClass::Find("SceneController")->methods.At(word);
    if (method.parameters.size() != arguments.size()) Fail("{} takes {} arguments", word, method.parameters.size());
    return std::get<Answer>(method.call(*SceneController::Instance(), arguments.data()));
  }

  static bool Holds(const std::string& word, const std::vector<TreeValue>& arguments = {}) {
    return Ask<bool>(word, arguments);
  }

  static void Do(const std::string& word, const std::vector<TreeValue>& arguments = {}) {
    EXPECT_EQ(static_cast<TreeStatus>(Ask(word, arguments)), TreeStatus::Success) << word;
  }

  /// A node that runs until the test holds.
  static std::string Until(std::string_view test) {
    return TreeNode("Loop", TreeSetting("Until", "Success") + TreeCondition(test));
  }
};

}  // namespace darbi::test
