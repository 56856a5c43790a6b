#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/tree/widget.h"

namespace darbi::gui {

struct StepDescription;

/// An animation of a panel and its children. It runs in unscaled time, and also while the panel is hidden.
class Transition : public Tracked {
 public:
  struct Step {
    Handle<Widget> target;
    /// It belongs to the panel's package item.
    const StepDescription* description;
  };

  Transition(std::string name, std::vector<Step> steps);

  const std::string& Name() const { return _name; }
  /// In seconds.
  float Length() const { return _length; }
  bool IsPlaying() const { return _isPlaying; }

  /// Plays it once from the start. The completion of a run that is under way is dropped.
  void Play();
  /// The completion ends with its owner. It may play the transition again, or dispose the panel.
  void Play(const Tracked& owner, std::function<void()> onComplete);

  /// Both jump to the end state, and do nothing unless it is playing. Only `Complete` calls the completion.
  void Stop();
  void Complete();

  /// Moves every playing transition on by this frame's time.
  static void AdvanceAll();

 private:
  friend class Panel;

  void ShowAt(float time);

  std::string _name;
  std::vector<Step> _steps;
  std::function<void()> _onComplete;
  TrackingId _completionOwner;
  float _length = 0;
  float _time = 0;
  bool _isPlaying = false;
  bool _isListed = false;
};

}  // namespace darbi::gui
