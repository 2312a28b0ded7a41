// The sprite colour that fades while its widget is pressed.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"

class UISprite;

class ChangeColorOnPress : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ChangeColorOnPress, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                                   "ChangeColorOnPress")
public:
    ChangeColorOnPress();

    // The editor's default: the first sprite among the children when none is set.
    void Reset();
    // Fades to the pressed colour, or back to the normal one, from the colour it has now.
    void OnPress(bool pressed);

    static constexpr float kFadeSeconds = 0.25f;

    UISprite* m_spriteToChangeColor = nullptr;
    RevazErevav::Color m_normalColor;
    RevazErevav::Color m_pressedColor;
};
