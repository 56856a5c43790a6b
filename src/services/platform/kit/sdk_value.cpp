#include "services/platform/kit/sdk_value.h"

#include <fmt/format.h>

#include "build_settings.h"

namespace darbi {

SDKUrl::SDKUrl()
    : checkServerURL(fmt::format("http://{}:4003", settings::kPayAuditHost)),
      backUrl(checkServerURL),
      checkServerZFURL(fmt::format("http://{}:4004/receipt", settings::kPayAuditHost)),
      sidUrl(fmt::format("http://{}:4006/verifyToken", settings::kPayAuditHost)) {}

}  // namespace darbi
