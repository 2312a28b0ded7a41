/*
 * Keeps one process-wide JSON object of settings and reads typed values from it. The typed readers
 * share one lookup that answers null for a missing key, then convert what they find. A text
 * pointer handed out points into the stored object, so it holds only until the dictionary is set
 * again.
 */
#include "Platform/Host/HostInfoDictionary.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace
{
nlohmann::json& InfoDictionary()
{
    static nlohmann::json* const info = new nlohmann::json(nlohmann::json::object());
    return *info;
}

const nlohmann::json* InfoValue(const char* key)
{
    const nlohmann::json& info = InfoDictionary();
    const auto found = info.find(key);
    return found != info.end() ? &*found : nullptr;
}
} // namespace

const nlohmann::json& GetHostInfoDictionary()
{
    return InfoDictionary();
}

nlohmann::json SetHostInfoDictionary(nlohmann::json info)
{
    // Moving out hands the old settings back without a copy, so a test can restore them by passing
    // the result in again.
    nlohmann::json previous = std::move(InfoDictionary());
    InfoDictionary() = info.is_object() ? std::move(info) : nlohmann::json::object();
    return previous;
}

bool HostInfoBool(const char* key, bool fallback)
{
    const nlohmann::json* value = InfoValue(key);
    if (value == nullptr)
        return fallback;
    // The platform's boolean value of a number or a text ("YES", "1") counts too.
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    if (value->is_string())
    {
        const std::string& text = value->get_ref<const std::string&>();
        // The first character decides: YES, true and 1 are true; NO, 0, 01 and an empty text are
        // false.
        return !text.empty() && (text[0] == 'Y' || text[0] == 'y' || text[0] == 'T' || text[0] == 't' ||
                                 (text[0] >= '1' && text[0] <= '9'));
    }
    return fallback;
}

int HostInfoInteger(const char* key, int fallback)
{
    const nlohmann::json* value = InfoValue(key);
    if (value == nullptr)
        return fallback;
    if (value->is_number())
    {
        const double number = value->get<double>();
        // NaN, unequal to itself, gives 0. Clamping comes before the cast because converting an
        // out-of-range double to int is undefined: 1e12 gives INT_MAX.
        return number != number ? 0 : static_cast<int>(std::clamp(number, double(INT_MIN), double(INT_MAX)));
    }
    if (value->is_string())
    {
        try
        {
            // Leading digits are enough, so 12pt reads as 12; a text without a number or beyond
            // int's range throws and gives 0, not the fallback.
            return std::stoi(value->get_ref<const std::string&>());
        }
        catch (const std::exception&)
        {
            return 0;
        }
    }
    return fallback;
}

const std::string* HostInfoString(const char* key)
{
    const nlohmann::json* value = InfoValue(key);
    return value != nullptr && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

std::vector<std::string> HostInfoStrings(const char* key)
{
    std::vector<std::string> texts;
    const nlohmann::json* value = InfoValue(key);
    if (value != nullptr && value->is_array())
        for (const nlohmann::json& element : *value)
            if (element.is_string())
                texts.push_back(element.get<std::string>());
    return texts;
}
