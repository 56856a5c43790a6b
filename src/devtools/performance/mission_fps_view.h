#pragma once

#include "devtools/performance/fps_statistics.h"
#include "engine/widgets/plain_widgets.h"

namespace darbi {

/// Drives the frame statistics and shows them. A scene should hold one view at most, or each frame counts twice.
class MissionFpsView : public Component {
 public:
  DARBI_RECORD(MissionFpsView);
  DARBI_FIELD(Handle<gui::PlainText>, text);

 private:
  virtual std::string Describe(FpsStatistics& statistics) const { return statistics.DisplayValue(); }

  void OnFrame() override {
    FpsStatistics::Instance().Update();
    text->text = Describe(FpsStatistics::Instance());
  }
};

/// The same with the lowest rate.
class MissionFpsViewNew final : public MissionFpsView {
 public:
  DARBI_RECORD_EXTENDS(MissionFpsViewNew, MissionFpsView);

 private:
  std::string Describe(FpsStatistics& statistics) const override { return statistics.DisplayValueNew(); }
};

}  // namespace darbi
