// The base of every interactive control: the pointer and selection flags, the one visual state
// they give (normal, highlighted, pressed; disabled only when shown), its transition (a tint of
// the target graphic, a sprite swap, animator triggers), canvas groups that forbid interaction,
// and navigation to a named or the best-placed neighbour among the enabled selectables.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/EventInterfaces.h"
#include "ScriptEngine/EventSystems/UIBehaviour.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Color.h"

namespace RevazErevav::UI
{
// Graphic and Image appear here only as pointers and ObjectRef arguments, so declaring them is
// enough; a source file that calls their methods includes their headers, as the slider does for
// Image. Selectable is declared early because Navigation refers to it before the class exists.
class Graphic;
class Image;
class Selectable;

// A plain value: get_colors returns a copy, so changing one colour means copying the block,
// altering the copy and handing it back through set_colors. Altering the returned copy alone
// leaves the control untouched.
struct ColorBlock
{
    SCRIPT_STRUCT(ColorBlock, kEngineAssemblyName, "RevazErevav.UI", "ColorBlock")
public:
    Color get_normalColor() { return m_NormalColor; }
    void set_normalColor(Color value) { m_NormalColor = value; }
    Color get_highlightedColor() { return m_HighlightedColor; }
    void set_highlightedColor(Color value) { m_HighlightedColor = value; }
    Color get_pressedColor() { return m_PressedColor; }
    void set_pressedColor(Color value) { m_PressedColor = value; }
    Color get_disabledColor() { return m_DisabledColor; }
    void set_disabledColor(Color value) { m_DisabledColor = value; }
    float get_colorMultiplier() { return m_ColorMultiplier; }
    void set_colorMultiplier(float value) { m_ColorMultiplier = value; }
    float get_fadeDuration() { return m_FadeDuration; }
    void set_fadeDuration(float value) { m_FadeDuration = value; }
    static ColorBlock get_defaultColorBlock();

    Color m_NormalColor;
    Color m_HighlightedColor;
    Color m_PressedColor;
    Color m_DisabledColor;
    float m_ColorMultiplier;
    float m_FadeDuration;
};
// SetPropertyUtility::SetStruct compares with ==, so a ColorBlock can be stored set-if-changed
// only because this exists. A field added to the block must join the comparison, or a change to it
// alone would be taken as no change.
bool operator==(const ColorBlock& a, const ColorBlock& b);

// Also passed by value, like ColorBlock. There is no sprite for the normal state here, only for
// the three states that depart from it.
struct SpriteState
{
    SCRIPT_STRUCT(SpriteState, kEngineAssemblyName, "RevazErevav.UI", "SpriteState")
public:
    Sprite* get_highlightedSprite() { return m_HighlightedSprite.Get(); }
    void set_highlightedSprite(Sprite* value) { m_HighlightedSprite = value; }
    Sprite* get_pressedSprite() { return m_PressedSprite.Get(); }
    void set_pressedSprite(Sprite* value) { m_PressedSprite = value; }
    Sprite* get_disabledSprite() { return m_DisabledSprite.Get(); }
    void set_disabledSprite(Sprite* value) { m_DisabledSprite = value; }

    // Held as ObjectRef rather than as raw pointers; the getters unwrap them with Get().
    ObjectRef<Sprite> m_HighlightedSprite;
    ObjectRef<Sprite> m_PressedSprite;
    ObjectRef<Sprite> m_DisabledSprite;
};
bool operator==(const SpriteState& a, const SpriteState& b);

// Unlike the two blocks above this is an object held by pointer, so get_animationTriggers gives
// out the selectable's own instance. Setting a trigger name on it takes effect in place, without
// passing through set_animationTriggers.
class AnimationTriggers : public ScriptObject
{
    SCRIPT_CLASS(AnimationTriggers, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "AnimationTriggers")
public:
    ScriptString* get_normalTrigger() { return m_NormalTrigger; }
    void set_normalTrigger(ScriptString* value) { m_NormalTrigger = value; }
    ScriptString* get_highlightedTrigger() { return m_HighlightedTrigger; }
    void set_highlightedTrigger(ScriptString* value) { m_HighlightedTrigger = value; }
    ScriptString* get_pressedTrigger() { return m_PressedTrigger; }
    void set_pressedTrigger(ScriptString* value) { m_PressedTrigger = value; }
    ScriptString* get_disabledTrigger() { return m_DisabledTrigger; }
    void set_disabledTrigger(ScriptString* value) { m_DisabledTrigger = value; }

    // These initialisers run for each new instance and ask the script runtime for the strings, so
    // an AnimationTriggers can be built only once the runtime can make strings.
    ScriptString* m_NormalTrigger = ScriptRuntime::StringNewUTF8("Normal");
    ScriptString* m_HighlightedTrigger = ScriptRuntime::StringNewUTF8("Highlighted");
    ScriptString* m_PressedTrigger = ScriptRuntime::StringNewUTF8("Pressed");
    ScriptString* m_DisabledTrigger = ScriptRuntime::StringNewUTF8("Disabled");
};

// Automatic is 3, which is Horizontal | Vertical (1 | 2), so a bit test for either axis also holds
// for Automatic, while Explicit has bit 4 to itself. Renumbering would break that relation.
enum class NavigationMode : int32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Automatic = 3,
    Explicit = 4,
};
}
// Scripts see the enum as nested in Navigation, while in C++ it stands at namespace scope and
// Navigation aliases it as Mode. The namespace is closed around the macro and reopened after it.
SCRIPT_ENUM(RevazErevav::UI::NavigationMode, kEngineAssemblyName, "RevazErevav.UI", "Navigation/Mode");

namespace RevazErevav::UI
{
// A value type: get_navigation returns a copy, and an edited copy must go back through
// set_navigation to count. The four references name neighbours, and the mode says how neighbours
// are chosen.
struct Navigation
{
    SCRIPT_STRUCT(Navigation, kEngineAssemblyName, "RevazErevav.UI", "Navigation")
public:
    using Mode = NavigationMode;

    Mode get_mode() { return m_Mode; }
    void set_mode(Mode value) { m_Mode = value; }
    Selectable* get_selectOnUp() { return m_SelectOnUp.Get(); }
    void set_selectOnUp(Selectable* value) { m_SelectOnUp = value; }
    Selectable* get_selectOnDown() { return m_SelectOnDown.Get(); }
    void set_selectOnDown(Selectable* value) { m_SelectOnDown = value; }
    Selectable* get_selectOnLeft() { return m_SelectOnLeft.Get(); }
    void set_selectOnLeft(Selectable* value) { m_SelectOnLeft = value; }
    Selectable* get_selectOnRight() { return m_SelectOnRight.Get(); }
    void set_selectOnRight(Selectable* value) { m_SelectOnRight = value; }
    static Navigation get_defaultNavigation();

    // No starting mode is given here. Slider reads this field directly to decide whether it keeps
    // its own axis for stepping.
    Mode m_Mode;
    ObjectRef<Selectable> m_SelectOnUp;
    ObjectRef<Selectable> m_SelectOnDown;
    ObjectRef<Selectable> m_SelectOnLeft;
    ObjectRef<Selectable> m_SelectOnRight;
};
// Needed for set-if-changed storing through SetStruct, as for the blocks above.
bool operator==(const Navigation& a, const Navigation& b);

// Picks which stored set matters: ColorTint goes with m_Colors, SpriteSwap with m_SpriteState and
// Animation with m_AnimationTriggers. The other sets keep their contents while unused.
enum class SelectableTransition : int32_t
{
    None = 0,
    ColorTint = 1,
    SpriteSwap = 2,
    Animation = 3,
};

// The pointer and selection flags can be true together, for example pointer inside and selected,
// but this is a single value, so the flags have to be ranked to reach it.
enum class SelectionState : int32_t
{
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Disabled = 3,
};
}
SCRIPT_ENUM(RevazErevav::UI::SelectableTransition, kEngineAssemblyName, "RevazErevav.UI", "Selectable/Transition");
SCRIPT_ENUM(RevazErevav::UI::SelectionState, kEngineAssemblyName, "RevazErevav.UI", "Selectable/SelectionState");

namespace RevazErevav::UI
{
// The handler interfaces are virtual bases, so a subclass that names one of them again still holds
// a single copy. The price is that a static_cast from such an interface down to the control does
// not compile; dynamic_cast is needed.
class Selectable : public EventSystems::UIBehaviour,
                   public virtual EventSystems::IPointerEnterHandler,
                   public virtual EventSystems::IPointerExitHandler,
                   public virtual EventSystems::IPointerDownHandler,
                   public virtual EventSystems::IPointerUpHandler,
                   public virtual EventSystems::ISelectHandler,
                   public virtual EventSystems::IDeselectHandler,
                   public virtual EventSystems::IMoveHandler
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Selectable, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI",
                                   "Selectable")
public:
    using Transition = SelectableTransition;
    using List = System::Collections::Generic::List<Selectable*>;

    Selectable();

    // Gives out the shared list itself, not a copy, and it is null until something creates it,
    // since s_List starts as nullptr.
    static List* get_allSelectables() { return s_List; }
    Navigation get_navigation() { return m_Navigation; }
    void set_navigation(Navigation value);
    Transition get_transition() { return m_Transition; }
    void set_transition(Transition value);
    ColorBlock get_colors() { return m_Colors; }
    void set_colors(ColorBlock value);
    SpriteState get_spriteState() { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    AnimationTriggers* get_animationTriggers() { return m_AnimationTriggers; }
    void set_animationTriggers(AnimationTriggers* value);
    Graphic* get_targetGraphic() { return m_TargetGraphic.Get(); }
    void set_targetGraphic(Graphic* value);
    bool get_interactable() { return m_Interactable; }
    void set_interactable(bool value);
    Image* get_image();
    void set_image(Image* value);
    Animator* get_animator();
    // Reports the stored state and evaluates nothing, so it can lag behind flags that were just
    // changed.
    SelectionState get_currentSelectionState() { return m_CurrentSelectionState; }
    bool get_isPointerInside() { return m_IsPointerInside; }
    // The three flag setters only store. The visual state follows when one of the evaluate methods
    // next runs.
    void set_isPointerInside(bool value) { m_IsPointerInside = value; }
    bool get_isPointerDown() { return m_IsPointerDown; }
    void set_isPointerDown(bool value) { m_IsPointerDown = value; }
    bool get_hasSelection() { return m_HasSelection; }
    void set_hasSelection(bool value) { m_HasSelection = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // An animation may write the fields without using the setters, so the state is evaluated here
    // as a setter would do it.
    void OnDidApplyAnimationProperties() override { OnSetProperty(); }
    void OnCanvasGroupChanged() override;

    // Combines the control's own switch with the stored verdict of the canvas groups. With
    // m_Interactable true and a group forbidding, this gives false while get_interactable still
    // gives true, so input code should ask this one.
    virtual bool IsInteractable() { return m_GroupsAllowInteraction && m_Interactable; }
    virtual void InstantClearState();
    virtual void DoStateTransition(SelectionState state, bool instant);
    // The four finders are virtual so that a control can claim an axis: Slider returns null along
    // its own axis in Automatic mode and then treats the move as a step.
    virtual Selectable* FindSelectableOnLeft();
    virtual Selectable* FindSelectableOnRight();
    virtual Selectable* FindSelectableOnUp();
    virtual Selectable* FindSelectableOnDown();
    // Slider overrides this and calls it for the moves it does not use itself.
    void OnMove(EventSystems::AxisEventData* eventData) override;
    void OnPointerDown(EventSystems::PointerEventData* eventData) override;
    void OnPointerUp(EventSystems::PointerEventData* eventData) override;
    void OnPointerEnter(EventSystems::PointerEventData* eventData) override;
    void OnPointerExit(EventSystems::PointerEventData* eventData) override;
    void OnSelect(EventSystems::BaseEventData* eventData) override;
    void OnDeselect(EventSystems::BaseEventData* eventData) override;
    virtual void Select();

    bool IsPressed();
    // The older form: the data is not needed.
    bool IsPressed(EventSystems::BaseEventData*) { return IsPressed(); }
    bool IsHighlighted(EventSystems::BaseEventData* eventData);
    // The best-placed enabled, interactable, navigable selectable in the world direction.
    Selectable* FindSelectable(Vector3 dir);
    void EvaluateAndTransitionToSelectionState(EventSystems::BaseEventData* eventData);

    // One list shared by all selectables; inline lets the header define it without a separate
    // definition in a source file.
    static inline List* s_List = nullptr;
    // No initial value is given here or for m_Colors and m_AnimationTriggers, so their starting
    // contents have to come from the constructor.
    Navigation m_Navigation;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState{};
    AnimationTriggers* m_AnimationTriggers;
    bool m_Interactable = true;
    ObjectRef<Graphic> m_TargetGraphic;
    // Kept apart from m_Interactable so that a group's ban can end without losing what the control
    // itself was set to.
    bool m_GroupsAllowInteraction = true;
    SelectionState m_CurrentSelectionState = SelectionState::Normal;
    // Made together with the selectable, so each instance has its own list.
    System::Collections::Generic::List<CanvasGroup*>* m_CanvasGroupCache =
        ScriptNew<System::Collections::Generic::List<CanvasGroup*>>();
    bool m_IsPointerInside = false;
    bool m_IsPointerDown = false;
    bool m_HasSelection = false;

protected:
    // Passes false for instant, so a changed property is shown through the gradual form of the
    // transition.
    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    void UpdateSelectionState(EventSystems::BaseEventData* eventData);
    void Navigate(EventSystems::AxisEventData* eventData, Selectable* sel);

private:
    void StartColorTween(Color targetColor, bool instant);
    void DoSpriteSwap(Sprite* newSprite);
    void TriggerAnimation(ScriptString* triggername);
    static Vector3 GetPointOnRectEdge(RectTransform* rect, Vector2 dir);
};
}
