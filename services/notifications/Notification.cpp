/*
 * Sets the id and its text together; changing id later leaves idString as it was.
 */
#include "services/notifications/Notification.h"

#include <utility>

namespace ZNT::Notifications {

Notification::Notification(int id, Internal::NotificationChannel channel)
    : id(id), idString(std::to_string(id)), channel(std::move(channel)) {}

}  // namespace ZNT::Notifications
