#include "Tools/DemoDataBuilder/DemoFontSources.h"

namespace DemoData
{
using SerializedTools::Json;

bool ExpandBlockFontSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("blockFont"))
            continue;
        const Json& font = object["blockFont"];
        const Json codes = font.value("codes", Json(128));
        const Json advance = font.value("advance", Json(1.0));
        const Json lineHeight = font.value("lineHeight", Json(1.0));
        if (!codes.is_number_integer() || codes.get<int>() < 1 || !advance.is_number() || !lineHeight.is_number() ||
            !object.contains("script"))
        {
            error = "block font " + object.value("localID", Json()).dump() +
                    ": needs a positive integer \"codes\", numbers \"advance\" and \"lineHeight\" and a \"script\"";
            return false;
        }
        const Json zero2 = {{"x", 0}, {"y", 0}};
        Json chars = Json::array();
        for (int code = 0; code < codes.get<int>(); ++code)
            chars.push_back({{"p0", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"p1", {{"x", 1}, {"y", 1}, {"z", 0}}},
                             {"uv0", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"uv1", {{"x", 1}, {"y", 1}, {"z", 0}}},
                             {"flipped", false},
                             {"gradientUv", Json::array({zero2, zero2, zero2, zero2})},
                             {"advance", advance},
                             {"channel", 0}});
        Json& fields = object["fields"];
        fields["chars"] = chars;
        fields["lineHeight"] = lineHeight;
        object.erase("blockFont");
    }
    return true;
}
}
