/*
 * Defines the constructors that stamp a message when it is made, each from a different clock, so
 * the three times cannot be compared.
 */
#include "engine/loop/time.h"
#include "foundation/toolkits/texts.h"
#include "services/net/messages/requests.h"
#include "services/net/messages/script_messages.h"

namespace darbi {

C2GLoginActionType::C2GLoginActionType(int type) : actionType(type), time(ToolKits::GetTimeStamp()) {}

C2GGameTime::C2GGameTime() : sendTime(Time::Now()) {}

C2GClientData::C2GClientData(int id) : guide_id(id), duration(Time::RealNow()) {}

}  // namespace darbi
