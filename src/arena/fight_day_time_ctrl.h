#pragma once

#include "engine/scene/component.h"

namespace darbi {

enum class DayOrNight { None = 0, Day = 1, Night = 2 };

/// Keeps the map's day or night and the day's clock, and labels the dungeon's number. The fight display adds it to its
/// own object, once it has its view.
class FightDayTimeCtrl final : public Component {
 public:
  /// False while there is no fight display.
  static Handle<FightDayTimeCtrl> Instance();

  DayOrNight IsDay() const { return _isDay; }
  /// The seconds of day that are left.
  float CurDayTime() const { return _curDayTime; }

  void SetDayOrNight(DayOrNight isDay);
  /// Begins a new day, unless it is day already.
  void SetDay();
  void SetNight() { _isDay = DayOrNight::Night; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  DayOrNight _isDay = DayOrNight::None;
  float _curDayTime = 0;
};

}  // namespace darbi
