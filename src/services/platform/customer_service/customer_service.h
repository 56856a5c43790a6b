#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace darbi {

class Texture;

/// The client of the customer-service server, for the scripts' screens. One request is under way at a time, and none
/// is retried.
namespace CustomerService {

using OptionalText = std::optional<std::string>;

/// What a call of the receiver is about. `ServiceActionUpload` reports the progress, as a text such as "0.25".
enum ServiceAction {
  ServiceActionAccess = 0,
  ServiceActionStatusQuery = 1,
  ServiceActionFbQuery = 2,
  ServiceActionFbAdd = 3,
  ServiceActionRobot = 4,
  ServiceActionUpload = 99,
};

/// Hears every outcome, with the `cacheData` that its request was given. It may start the next request.
using Receiver = std::function<void(int action, bool success, OptionalText data, OptionalText cacheData)>;

/// Takes the player's `UserInformation` as JSON. Any other text raises and changes nothing.
void Init(std::string_view info, Receiver func);
void SetLuaFunction(Receiver func);

// These answer false, with an error line, before `Init` and while another request is under way.

/// Obtains the token that the other requests carry.
bool Access(int level, int vipLevel, OptionalText cacheData);
bool StatusQuery(const OptionalText& feedBackId, OptionalText cacheData);
bool FeedbackQuery(const OptionalText& feedbackId, OptionalText cacheData);
bool RobotAnswer(const OptionalText& data, OptionalText cacheData);
/// `data` is a `UserInformation` and `filePaths` a list of images, both as JSON. Bad JSON raises and starts nothing.
bool FeedbackAdd(std::string_view data, int type, const OptionalText& content, OptionalText cacheData,
                 const OptionalText& filePaths);

/// None when the file is no image; raises when it cannot be read.
std::shared_ptr<Texture> CreateTexture(const std::string& file);
/// There is no photo picker.
inline bool SelectPhoto(int /*id*/) { return false; }

}  // namespace CustomerService
}  // namespace darbi
