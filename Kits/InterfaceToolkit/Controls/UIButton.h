// UIButton: the toolkit's button. Beside the tint of its base it swaps its widget's sprite per
// state, is switched on and off through its collider, and runs its `onClick` list when clicked;
// a click arriving while another button's list runs is ignored. Uses the atlas sprite widget and
// the callback lists.
#pragma once

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Controls/UIButtonColor.h"
#include "Kits/InterfaceToolkit/UI/UI2DSprite.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

class UIButton : public UIButtonColor
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButton, UIButtonColor, kInterfaceToolkitAssemblyName, "", "UIButton")
public:
    UIButton();

    // The button whose onClick list is running; absent at every other time.
    static inline RevazErevav::ObjectRef<UIButton> current;

    // Shows the pressed look for anything dragged over it, also when the drag began elsewhere.
    bool dragHighlight;
    // Empty hover shows the normal sprite; empty pressed or disabled keeps what is shown.
    ScriptString* hoverSprite;
    ScriptString* pressedSprite;
    ScriptString* disabledSprite;
    // The same for a single-sprite widget.
    RevazErevav::ObjectRef<RevazErevav::Sprite> hoverSprite2D;
    RevazErevav::ObjectRef<RevazErevav::Sprite> pressedSprite2D;
    RevazErevav::ObjectRef<RevazErevav::Sprite> disabledSprite2D;
    // Resize the widget to its sprite's vader size after each swap.
    bool vaderSnap;
    EventDelegate::List* onClick;

protected:
    RevazErevav::ObjectRef<UISprite> mSprite;
    RevazErevav::ObjectRef<UI2DSprite> mSprite2D;
    ScriptString* mNormalSprite;
    RevazErevav::ObjectRef<RevazErevav::Sprite> mNormalSprite2D;

public:
    // Without any collider only the component's own flag counts and changes.
    bool get_isEnabled() override;
    void set_isEnabled(bool value) override;
    ScriptString* get_normalSprite();
    void set_normalSprite(ScriptString* value);
    RevazErevav::Sprite* get_normalSprite2D();
    void set_normalSprite2D(RevazErevav::Sprite* value);

    void OnEnable() override;
    void OnDragOver() override;
    void OnDragOut() override;
    virtual void OnClick();
    // Swaps the sprite every time, also when the state stays.
    void SetState(State state, bool instant) override;

protected:
    void OnInit() override;
    void SetSprite(ScriptString* sp);
    void SetSprite(RevazErevav::Sprite* sp);
};
