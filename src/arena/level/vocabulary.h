#pragma once

#include "engine/trees/agent_class.h"

namespace darbi {

class DialogController;
class SceneController;

/// Fills the vocabulary of a map's agent. An error in a word is reported and costs only that word: an action still
/// succeeds, and a question answers 0 or false. Left to reach the tree, it would start the level over.
template <class Agent>
class LevelVocabulary {
 public:
  explicit LevelVocabulary(const std::string& name) : _agent(RegisterAgent<Agent>(name)) {}

  /// `word` is a lambda without captures that takes the agent first. One that answers nothing is an action.
  template <class Lambda>
  LevelVocabulary& Add(std::string name, Lambda /*word*/) {
    _agent.Method(std::move(name), Guard<Lambda>(&Lambda::operator()));
    return *this;
  }

  AgentRegistration<Agent>& Registration() { return _agent; }

 private:
  template <class Lambda, class Result, class... Params>
  static Result Ask(Agent& agent, Params... arguments) {
    Result answer{};
    Guarded([&] { answer = Lambda()(agent, arguments...); });
    return answer;
  }

  template <class Lambda, class... Params>
  static TreeStatus Act(Agent& agent, Params... arguments) {
    Guarded([&] { Lambda()(agent, arguments...); });
    return TreeStatus::Success;
  }

  template <class Lambda, class Result, class... Params>
  static auto Guard(Result (Lambda::*)(Agent&, Params...) const) {
    if constexpr (std::is_void_v<Result>) {
      return &Act<Lambda, Params...>;
    } else {
      return &Ask<Lambda, Result, Params...>;
    }
  }

  AgentRegistration<Agent> _agent;
};

/// The words for waves, drops and buffs, and the questions about units and counters.
void AddUnitWords(LevelVocabulary<SceneController>& words);

}  // namespace darbi
