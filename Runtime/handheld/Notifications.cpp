/*
 * Parses remote notification payloads into records, owns the process's notification store and maps
 * calendar identifiers to integer codes. ParseRemoteNotification hands the "aps" entry to ReadAps,
 * which uses the badge and action readers, and copies the other entries to userInfo. Readers write
 * to the record only when the JSON type fits, which is how the defaults survive. A calendar code
 * is simply a position in the identifier table, so the lookups both ways depend on that table's
 * order.
 */
#include "Runtime/handheld/Notifications.h"

#include <algorithm>
#include <limits>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/math/SaturatingInt.h"

namespace notifications
{
using nlohmann::json;

// A badge is any number, its integer part kept within 32 bits.
void ReadBadge(const json& value, int32_t& badge)
{
    if (value.is_number_integer() || value.is_number_unsigned())
    {
        // The library's is_number_integer is also true for unsigned values, so they are separated
        // here: read as int64_t, a very large one would turn negative. 3000000000 is held at
        // 2147483647, and -3000000000 at -2147483648.
        if (value.is_number_unsigned())
            badge = static_cast<int32_t>(std::min<uint64_t>(value.get<uint64_t>(), std::numeric_limits<int32_t>::max()));
        else
            badge = static_cast<int32_t>(std::clamp<int64_t>(value.get<int64_t>(), std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
    }
    else if (value.is_number_float())
    {
        const double number = value.get<double>();
        if (number == number) // NaN keeps the default
            badge = SaturatingInt32(number);
    }
}

// "show-view": a boolean, or a number read as one.
void ReadHasAction(const json& value, int32_t& hasAction)
{
    // 0 gives 0 and 2.5 gives 1; a string or null leaves the value as it was.
    if (value.is_boolean())
        hasAction = value.get<bool>() ? 1 : 0;
    else if (value.is_number())
        hasAction = value.get<double>() != 0.0 ? 1 : 0;
}

void ReadAps(const json& aps, RemoteNotification& record)
{
    if (!aps.is_object())
        return;
    // An alert is either an object with "body" and "show-view" or the bare text. The bare form
    // cannot change hasAction, which then stays 1.
    if (const auto alert = aps.find("alert"); alert != aps.end())
    {
        if (alert->is_object())
        {
            if (const auto body = alert->find("body"); body != alert->end() && body->is_string())
                record.alertBody = body->get<std::string>();
            if (const auto showView = alert->find("show-view"); showView != alert->end())
                ReadHasAction(*showView, record.hasAction);
        }
        else if (alert->is_string())
            record.alertBody = alert->get<std::string>();
    }
    if (const auto badge = aps.find("badge"); badge != aps.end())
        ReadBadge(*badge, record.badge);
    if (const auto sound = aps.find("sound"); sound != aps.end() && sound->is_string())
        record.soundName = sound->get<std::string>();
}

// The platform's calendar identifiers.
constexpr const char* NSGregorianCalendar = "gregorian";
constexpr const char* NSBuddhistCalendar = "buddhist";
constexpr const char* NSChineseCalendar = "chinese";
constexpr const char* NSHebrewCalendar = "hebrew";
constexpr const char* NSIslamicCalendar = "islamic";
constexpr const char* NSIslamicCivilCalendar = "islamic-civil";
constexpr const char* NSJapaneseCalendar = "japanese";
constexpr const char* NSRepublicOfChinaCalendar = "roc";
constexpr const char* NSPersianCalendar = "persian";
constexpr const char* NSIndianCalendar = "indian";
constexpr const char* NSISO8601Calendar = "iso8601";
} // namespace notifications

RemoteNotification ParseRemoteNotification(const nlohmann::json& payload)
{
    RemoteNotification record;
    // A payload that is an array, text or null yields a record of defaults without userInfo.
    if (!payload.is_object())
        return record;
    for (const auto& [key, value] : payload.items())
    {
        if (key == "aps")
        {
            notifications::ReadAps(value, record);
            continue;
        }
        // Made at the first entry that needs it: {"aps": {}, "id": 5} gives {"id": 5}, while "aps"
        // alone leaves userInfo unset rather than an empty object.
        if (!record.userInfo)
            record.userInfo = nlohmann::json::object();
        (*record.userInfo)[key] = value;
    }
    return record;
}

NotificationStore& GetNotificationStore()
{
    static NotificationStore store;
    return store;
}

std::vector<std::string> MakeCalendarIdentifiers(bool atLeast4_0)
{
    using namespace notifications;
    // The position is the code: "gregorian" is 0 and "japanese" is 6. Inserting or reordering
    // entries would change the meaning of existing codes.
    std::vector<std::string> identifiers = {NSGregorianCalendar, NSBuddhistCalendar,     NSChineseCalendar,
                                            NSHebrewCalendar,    NSIslamicCalendar,      NSIslamicCivilCalendar,
                                            NSJapaneseCalendar};
    // Appended after the first seven, so "roc" is 7, "iso8601" is 10 and the lower codes agree in
    // both tables.
    if (atLeast4_0)
        identifiers.insert(identifiers.end(),
                           {NSRepublicOfChinaCalendar, NSPersianCalendar, NSIndianCalendar, NSISO8601Calendar});
    return identifiers;
}

const std::vector<std::string>& GetCalendarIdentifiers()
{
    // The version flag is read on the first call only. The table then stays unchanged, so pointers
    // into its strings remain valid.
    static const std::vector<std::string> identifiers =
        MakeCalendarIdentifiers(iphone::GetPlatformVersionFlags().atLeast4_0);
    return identifiers;
}

int32_t CalendarCodeForIdentifier(const std::string& identifier)
{
    const std::vector<std::string>& identifiers = GetCalendarIdentifiers();
    const auto found = std::find(identifiers.begin(), identifiers.end(), identifier);
    // The distance from the start is the code, so "buddhist" gives 1. In the shorter table "roc"
    // is not found and gives -1.
    return found != identifiers.end() ? static_cast<int32_t>(found - identifiers.begin()) : -1;
}

const char* CalendarIdentifierForCode(int32_t code)
{
    const std::vector<std::string>& identifiers = GetCalendarIdentifiers();
    // The sign is tested before the cast to an unsigned type. The pointer returned belongs to the
    // static table, so the caller must not free it.
    return code >= 0 && static_cast<size_t>(code) < identifiers.size() ? identifiers[static_cast<size_t>(code)].c_str()
                                                                       : nullptr;
}
