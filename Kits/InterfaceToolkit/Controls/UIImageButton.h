// UIImageButton: swaps an atlas sprite by the pointer's dealings with this object (normal,
// hovered, pressed, disabled); names the atlas lacks leave the sprite as it is. Enabled means
// this object's collider is enabled.
#pragma once

#include "Kits/InterfaceToolkit/UI/UISprite.h"

class UIImageButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIImageButton, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIImageButton")
public:
    UIImageButton() = default;

    // Absent: the first sprite on this object or below it, found when enabled.
    RevazErevav::ObjectRef<UISprite> target;
    ScriptString* normalSprite = nullptr;
    ScriptString* hoverSprite = nullptr;
    ScriptString* pressedSprite = nullptr;
    ScriptString* disabledSprite = nullptr;
    bool vaderSnap = true;

    bool get_isEnabled();
    void set_isEnabled(bool value);

    void OnEnable();
    void OnValidate();
    void OnHover(bool isOver);
    void OnPress(bool pressed);

private:
    void UpdateImage();
    void SetSprite(ScriptString* sprite);
};
