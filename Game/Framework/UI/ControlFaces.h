// The control contracts menus are written against (Corvane.UI): hidable, tintable and clippable
// things, rectangles, clickables, text, buttons, checkboxes, toggles, progress bars and lists.
//
// Event members are lists of callbacks: GotClicked and ValueUpdated callbacks are void(const
// CvCallback&, ScriptObject* sender, ScriptObject* args), Clicked callbacks void(const
// CvCallback&).
//
// Holds Clippable, UIClickableControlState, UIHidable, UITintable, UIRect, UIHasInit, UIClickable,
// UIText, UIBtn, UICheckbx, UIToggle, UIProgBar and UIList.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Rect3D.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"

// A control that can be cut by a rectangle in world space.
struct Clippable
{
    SCRIPT_VIRTUAL_INTERFACE(Clippable, kGameAssemblyName, "", "Clippable")
public:
    virtual ~Clippable() = default;
    // Takes world space, so an implementer with local geometry has to convert the rectangle
    // itself.
    virtual void set_ClippingRect(Corvane::Util::Rect3D value) = 0;
    virtual void Unclip() = 0;
};

namespace Corvane::UI
{
// The numbers are written out and the type fixed at 32 bits, so reordering the names does not
// change a value.
enum class UIClickableControlState : int32_t
{
    NORMAL = 0,
    OVER = 1,
    ACTIVE = 2,
    DISABLED = 3
};
}
// Stands outside the namespace with the full name, which is why the namespace closes above and
// opens again below.
SCRIPT_ENUM(Corvane::UI::UIClickableControlState, kGameAssemblyName, "Corvane.UI", "UIClickableControlState");

namespace Corvane::UI
{
// The root of most control contracts. Those that extend it inherit virtually, so a control reached
// by several paths still has one hidable part.
struct UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UIHidable, kGameAssemblyName, "Corvane.UI", "UIHidable")
public:
    virtual ~UIHidable() = default;
    virtual RevazErevav::Transform* get_transform() = 0;
    virtual bool get_isHidden() = 0;
    virtual void Hide(bool tf) = 0;
};

// Takes its virtual destructor from UIHidable, so it declares none.
struct UITintable : virtual UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UITintable, kGameAssemblyName, "Corvane.UI", "UITintable")
public:
    virtual RevazErevav::Color get_tintColor() = 0;
    virtual void set_tintColor(RevazErevav::Color value) = 0;
};

// Independent of UIHidable: something can have a size without being hidable, and so it needs its
// own virtual destructor.
struct UIRect
{
    SCRIPT_VIRTUAL_INTERFACE(UIRect, kGameAssemblyName, "Corvane.UI", "UIRect")
public:
    virtual ~UIRect() = default;
    virtual void SetSize(float w, float h) = 0;
    virtual float get_width() = 0;
    virtual float get_height() = 0;
};

// Says nothing about repeated calls; whether a second Init does any work is up to the implementer.
struct UIHasInit
{
    SCRIPT_VIRTUAL_INTERFACE(UIHasInit, kGameAssemblyName, "Corvane.UI", "UIHasInit")
public:
    virtual ~UIHasInit() = default;
    virtual void Init() = 0;
};

struct UIClickable : virtual UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UIClickable, kGameAssemblyName, "Corvane.UI", "UIClickable")
public:
    // Removal takes a callback pointer, so a subscriber should keep the one it added.
    virtual void add_GotClicked(CvCallback* callback) = 0;
    virtual void remove_GotClicked(CvCallback* callback) = 0;
    virtual UIClickableControlState get_controlState() = 0;
    virtual void Click() = 0;
    virtual bool get_controlEnabled() = 0;
    virtual void set_controlEnabled(bool value) = 0;
};

// UIHidable arrives both directly and through UITintable; virtual inheritance merges the two, so a
// call to Hide is not ambiguous.
struct UIText : virtual UIHidable, virtual UITintable, virtual Clippable
{
    SCRIPT_VIRTUAL_INTERFACE(UIText, kGameAssemblyName, "Corvane.UI", "UIText")
public:
    virtual ScriptString* get_text() = 0;
    virtual void set_text(ScriptString* value) = 0;
    virtual float get_textWidth() = 0;
    virtual float get_textHeight() = 0;
};

// Joins the clickable, text, initialisation and rectangle contracts. UIHidable is shared by the
// clickable and text sides, and one override of Hide or get_transform serves both.
struct UIBtn : virtual UIClickable, virtual UIText, virtual UIHasInit, virtual UIRect
{
    SCRIPT_VIRTUAL_INTERFACE(UIBtn, kGameAssemblyName, "Corvane.UI", "UIBtn")
public:
    // A second event beside GotClicked, with callbacks that get no sender or arguments.
    virtual void add_Clicked(CvCallback* callback) = 0;
    virtual void remove_Clicked(CvCallback* callback) = 0;
    virtual RevazErevav::Bounds get_bounds() = 0;
};

struct UICheckbx : virtual UIClickable
{
    SCRIPT_VIRTUAL_INTERFACE(UICheckbx, kGameAssemblyName, "Corvane.UI", "UICheckbx")
public:
    // Read-only: the contract has no setter for the checked state.
    virtual bool get_isChecked() = 0;
};

// Not a UIClickable, so it declares its own enabled switch and has no Click or control state.
struct UIToggle : virtual UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UIToggle, kGameAssemblyName, "Corvane.UI", "UIToggle")
public:
    virtual void add_ValueUpdated(CvCallback* callback) = 0;
    virtual void remove_ValueUpdated(CvCallback* callback) = 0;
    virtual ScriptString* get_curStateLabel() = 0;
    virtual int32_t get_numStates() = 0;
    virtual ScriptString* GetStateLabel(int32_t ix) = 0;
    virtual void SetStateLabel(int32_t ix, ScriptString* text) = 0;
    // The second argument lets a caller change the state without telling the ValueUpdated
    // listeners, for instance when first filling in a menu.
    virtual void SetToggleState(int32_t ix, bool supressEvent) = 0;
    virtual int32_t get_curStateNum() = 0;
    virtual bool get_controlEnabled() = 0;
    virtual void set_controlEnabled(bool value) = 0;
};

struct UIProgBar : virtual UIHidable, virtual UITintable
{
    SCRIPT_VIRTUAL_INTERFACE(UIProgBar, kGameAssemblyName, "Corvane.UI", "UIProgBar")
public:
    // The contract sets no range and does not say whether full is 1 or 100; implementer and caller
    // must agree.
    virtual float get_pctFull() = 0;
    virtual void set_pctFull(float value) = 0;
};

// Has no members beyond the destructor, which makes it polymorphic, so it serves to recognise a
// list by type.
struct UIList
{
    SCRIPT_VIRTUAL_INTERFACE(UIList, kGameAssemblyName, "Corvane.UI", "UIList")
public:
    virtual ~UIList() = default;
};

// The contract sets of the controls, declared in a class's members block by whoever implements
// them: a button's, a progress bar's, a text's.
template <class Builder>
void DeclareButtonContracts(Builder& builder)
{
    // The inherited contracts are named one by one beside UIBtn itself. A contract added to
    // UIBtn's bases needs its own line here to be declared too.
    builder.template Interface<UIBtn>();
    builder.template Interface<UIClickable>();
    builder.template Interface<UIText>();
    builder.template Interface<UIHasInit>();
    builder.template Interface<UIRect>();
    builder.template Interface<UIHidable>();
    builder.template Interface<UITintable>();
    builder.template Interface<Clippable>();
}

// Lists UIProgBar and both contracts it inherits.
template <class Builder>
void DeclareProgBarContracts(Builder& builder)
{
    builder.template Interface<UIProgBar>();
    builder.template Interface<UIHidable>();
    builder.template Interface<UITintable>();
}

// The text part of the button set; Clippable is found in the global namespace, outside
// Corvane::UI.
template <class Builder>
void DeclareTextContracts(Builder& builder)
{
    builder.template Interface<UIText>();
    builder.template Interface<UIHidable>();
    builder.template Interface<UITintable>();
    builder.template Interface<Clippable>();
}
}
