// libFuzzer entry over remote notification payloads: the input is read as JSON text, as the
// host reads a payload it was handed, and the value (anything the text parses to) goes through
// ParseRemoteNotification; the record's fields are then read as scripts read them.
// Seeds: payload shapes of the notification tests, written out as JSON text.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/handheld/Notifications.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    nlohmann::json payloads = nlohmann::json::array();
    payloads.push_back({{"aps", {{"alert", "Hi"}, {"badge", 3}}}, {"k", 1}});
    payloads.push_back({{"aps", {{"alert", {{"body", "B"}, {"show-view", false}}}, {"sound", "ping.caf"}}}});
    payloads.push_back({{"aps", {{"badge", 2.9}}}, {"list", {1, "two", nullptr, {{"three", 3}}}}});
    payloads.push_back({{"aps", {{"badge", 99999999999ULL}, {"alert", {{"show-view", 0.5}}}}}});
    payloads.push_back({{"aps", "text"}, {"k", 2}});
    int index = 0;
    for (const nlohmann::json& payload : payloads)
        seeds.Add("payload-" + std::to_string(index++) + ".json", payload.dump());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const nlohmann::json payload = nlohmann::json::parse(data, data + size, nullptr, false);
    if (payload.is_discarded())
        return 0;
    const RemoteNotification record = ParseRemoteNotification(payload);
    std::string shown = record.alertBody + record.soundName + std::to_string(record.badge) + std::to_string(record.hasAction);
    if (record.userInfo)
        shown += record.userInfo->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return shown.size() > size_t(-1) ? 1 : 0;
}
