/*
 * Logs at Init that notifications do nothing here; the header answers the other calls.
 */
#include "services/notifications/NotificationSetterNull.h"

#include "platform/engine/Log.h"

namespace ZNT::Notifications::Internal {

void NotificationSetterNull::Init(bool) { engine::Log::Info("Notifications unimplemented for this platform"); }

}  // namespace ZNT::Notifications::Internal
