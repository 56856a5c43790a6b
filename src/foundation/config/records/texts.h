#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One text of the interface. Each language has a table of its own.
struct CommonTextConfig {
  DARBI_RECORD(CommonTextConfig);
  DARBI_FIELD(int, CommonTextID);
  DARBI_FIELD(TableText, Text);
};

/// One dialog or toast. Each language has a table of its own.
struct SystemTipConfig {
  DARBI_RECORD(SystemTipConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, TipsType);
  DARBI_FIELD(TableText, Title);
  DARBI_FIELD(TableText, Content);
  DARBI_FIELD(float, Time);
  /// The captions of its two buttons.
  DARBI_FIELD(TableText, ConfirmName);
  DARBI_FIELD(TableText, CancelName);
};

/// The message for one error code of the server. Each language has a table of its own.
struct ErrorCodeConfig {
  DARBI_RECORD(ErrorCodeConfig);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(TableText, Content);
};

/// One language.
struct LanguageConfig {
  DARBI_RECORD(LanguageConfig);
  /// The language's number.
  DARBI_FIELD(int, Id);
  /// Names the language's pack of interface texts.
  DARBI_FIELD(TableText, ShortName);
  DARBI_FIELD(TableText, FullName);
  DARBI_FIELD(TableText, Font);
  /// The font of numbers; empty for the default.
  DARBI_FIELD(TableText, NumFont);
  DARBI_FIELD(int, Visible);
};

}  // namespace darbi
