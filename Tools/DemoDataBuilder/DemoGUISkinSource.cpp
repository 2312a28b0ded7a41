/*
 * Replaces an object {"guiSkin": name} by twelve: a script asset, ten one-colour image sources and
 * a script object whose styles point at both by local id. ExpandGUISkinSources builds a new array,
 * moving other objects across in order, and swaps it in only when the whole pass has succeeded.
 * The textures leave here as "image" objects and the skin as a "script" object, so the steps that
 * turn those into stored data have to run afterwards.
 */
#include "Tools/DemoDataBuilder/DemoGUISkinSource.h"

#include <initializer_list>
#include <utility>

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// Fixed local ids, which the skin's own references repeat as path ids. No other object of the file
// may use them, so one file has room for one skin.
constexpr int kSkinID = 11000;
constexpr int kSkinScriptID = 12001;

// The id serves twice: as the local id of the image source and as the path id in the styles that
// draw it. The channels run from 0 to 255; alpha is added as 255 on expansion.
struct SkinTexture
{
    int localID;
    const char* name;
    int r, g, b;
};

// The built-in table's ids of the skin's textures.
constexpr SkinTexture kBox{11001, "GameSkin/box.png", 64, 64, 64};
constexpr SkinTexture kButtonActive{11002, "GameSkin/button active.png", 90, 90, 90};
constexpr SkinTexture kButtonHover{11003, "GameSkin/button hover.png", 150, 150, 150};
constexpr SkinTexture kButton{11006, "GameSkin/button.png", 128, 128, 128};
constexpr SkinTexture kTrough{11009, "GameSkin/horizontalslider.png", 40, 40, 40};
constexpr SkinTexture kThumb{11011, "GameSkin/slider thumb.png", 200, 200, 200};
constexpr SkinTexture kToggleOn{11016, "GameSkin/toggle on.png", 0, 160, 0};
constexpr SkinTexture kToggle{11018, "GameSkin/toggle.png", 128, 128, 128};
constexpr SkinTexture kWindowOn{11022, "GameSkin/window on.png", 32, 32, 32};
constexpr SkinTexture kWindow{11023, "GameSkin/window.png", 32, 32, 32};

// File id 0 means the same file, and path id 0 with it means no object at all.
Json SkinReference(int localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

// A null background gives path id 0, a state that draws no texture; the text is opaque white
// either way.
Json SkinState(const SkinTexture* background)
{
    return Json{{"m_Background", SkinReference(background != nullptr ? background->localID : 0)},
                {"m_TextColor", Json{{"r", 1.0}, {"g", 1.0}, {"b", 1.0}, {"a", 1.0}}}};
}

// The order is left, right, top, bottom: the window's (8, 8, 20, 5) leaves 20 above its content
// and 5 below.
Json SkinOffset(int left, int right, int top, int bottom)
{
    return Json{{"m_Left", left}, {"m_Right", right}, {"m_Top", top}, {"m_Bottom", bottom}};
}

Json SkinOffset(int all)
{
    return SkinOffset(all, all, all, all);
}

// A style's stored fields: the given states' backgrounds, the margin, a fixed width and the
// padding.
Json SkinStyle(std::initializer_list<std::pair<const char*, const SkinTexture*>> states, int margin = 0,
               double fixedWidth = 0.0, Json padding = SkinOffset(0))
{
    // Stretching sideways, as a new style does, so automatic-layout controls fill their groups.
    Json style{{"m_Name", ""},           {"m_Margin", SkinOffset(margin)}, {"m_Padding", std::move(padding)},
               {"m_Alignment", 4},      {"m_FixedWidth", fixedWidth},     {"m_StretchWidth", true}};
    // Every style gets all eight states first, so none is absent from the stored fields. The box,
    // given only m_Normal, keeps seven states without a background.
    for (const char* name : {"m_Normal", "m_Hover", "m_Active", "m_Focused", "m_OnNormal", "m_OnHover", "m_OnActive",
                             "m_OnFocused"})
        style[name] = SkinState(nullptr);
    // Overwrites the empty states set above. A name outside those eight would add a new field
    // instead of failing.
    for (const auto& [name, texture] : states)
        style[name] = SkinState(texture);
    return style;
}

Json SkinObject(const std::string& name)
{
    Json fields{{"m_Name", name}, {"m_Script", SkinReference(kSkinScriptID)}};
    fields["m_box"] = SkinStyle({{"m_Normal", &kBox}}, 4);
    // A button that is on reuses the pressed texture, so it needs no image of its own.
    fields["m_button"] = SkinStyle({{"m_Normal", &kButton}, {"m_Hover", &kButtonHover}, {"m_Active", &kButtonActive},
                                {"m_OnNormal", &kButtonActive}},
                               4);
    fields["m_toggle"] = SkinStyle({{"m_Normal", &kToggle}, {"m_OnNormal", &kToggleOn}});
    fields["m_horizontalSlider"] = SkinStyle({{"m_Normal", &kTrough}});
    // The margin of 0 is spelled out only to reach the fixed width after it.
    fields["m_horizontalSliderThumb"] = SkinStyle({{"m_Normal", &kThumb}}, 0, 10.0);
    fields["m_window"] =
        SkinStyle({{"m_Normal", &kWindow}, {"m_OnNormal", &kWindowOn}}, 0, 0.0, SkinOffset(8, 8, 20, 5));
    return Json{{"localID", kSkinID},
                {"script", Json{{"assembly", "RevazErevav.dll"}, {"namespace", "RevazErevav"}, {"class", "GUISkin"}}},
                {"fields", std::move(fields)}};
}
} // namespace

bool ExpandGUISkinSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    Json expanded = Json::array();
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("guiSkin"))
        {
            expanded.push_back(std::move(object));
            continue;
        }
        // Objects before this one have already been moved out of the array, so after a false
        // return the caller can't go on using it.
        if (!object["guiSkin"].is_string())
        {
            error = "\"guiSkin\" names the skin";
            return false;
        }
        expanded.push_back(Json{{"localID", kSkinScriptID},
                                {"class", "ScriptAsset"},
                                {"fields", Json{{"m_Name", "GUISkin"},
                                                {"m_ClassName", "GUISkin"},
                                                {"m_Namespace", "RevazErevav"},
                                                {"m_AssemblyName", "RevazErevav.dll"}}}});
        // No "size" is given, so each becomes a square of the default side, 4 pixels.
        for (const SkinTexture* texture :
             {&kBox, &kButtonActive, &kButtonHover, &kButton, &kTrough, &kThumb, &kToggleOn, &kToggle, &kWindowOn,
              &kWindow})
            expanded.push_back(Json{{"localID", texture->localID},
                                    {"image", Json{{"name", texture->name},
                                                   {"solid", Json::array({texture->r, texture->g, texture->b, 255})}}}});
        expanded.push_back(SkinObject(object["guiSkin"].get<std::string>()));
    }
    objects = std::move(expanded);
    return true;
}
}
