// Notifications for scripts: received local notifications (their properties as a JSON object) and
// remote notifications parsed into records, in arrival order, the latest device token and the
// latest registration error. The host hands them over through the host interface; nothing here
// is ever removed. Remote payloads come from outside: an entry of the wrong type keeps the
// record's default. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RemoteNotification
{
    std::string alertBody;
    int32_t hasAction = 1;
    int32_t badge = 0;
    std::string soundName;
    // Every top-level entry other than "aps"; none when there is no other entry.
    std::optional<nlohmann::json> userInfo;
};

RemoteNotification ParseRemoteNotification(const nlohmann::json& payload);

class NotificationStore
{
public:
    void ReceiveLocalNotification(const nlohmann::json& notification) { m_Local.push_back(notification); }
    void ReceiveRemoteNotification(const nlohmann::json& payload)
    {
        m_Remote.push_back(ParseRemoteNotification(payload));
    }
    void RegisterDeviceToken(std::vector<uint8_t> token) { m_DeviceToken = std::move(token); }
    // Null or empty: the failure came without a description ("unknown error"). The host hands
    // over the platform error's description as text, empty when the error has none.
    void RegisterDeviceTokenFailed(const char* localizedDescription)
    {
        const bool described = localizedDescription != nullptr && *localizedDescription != '\0';
        m_RegistrationError = described ? localizedDescription : "unknown error";
    }

    const std::vector<nlohmann::json>& GetLocalNotifications() const { return m_Local; }
    const std::vector<RemoteNotification>& GetRemoteNotifications() const { return m_Remote; }
    const std::optional<std::vector<uint8_t>>& GetDeviceToken() const { return m_DeviceToken; }
    const std::string& GetRegistrationError() const { return m_RegistrationError; }

private:
    std::vector<nlohmann::json> m_Local;
    std::vector<RemoteNotification> m_Remote;
    std::optional<std::vector<uint8_t>> m_DeviceToken;
    std::string m_RegistrationError;
};

// The process's notifications, fed by the engine's side of the host interface.
NotificationStore& GetNotificationStore();

// The platform's calendar identifiers by code, as local notifications name their repeat
// calendar: codes 0 to 6 on every system, 7 to 10 from system version 4.0. The table for a system
// version, and the one of this system (made on first use).
std::vector<std::string> MakeCalendarIdentifiers(bool atLeast4_0);
const std::vector<std::string>& GetCalendarIdentifiers();
// The code of an identifier, -1 for one the table does not hold; null for a code outside it.
int32_t CalendarCodeForIdentifier(const std::string& identifier);
const char* CalendarIdentifierForCode(int32_t code);
