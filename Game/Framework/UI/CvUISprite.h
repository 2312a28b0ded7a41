// A sprite component: every member goes to the inner sprite (its transform included); the toggle
// event list is the component's own and nothing here raises it.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/Rect3D.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Transform.h"

// Animation, size, toggle state, tint and clipping are kept by the inner sprite, which is asked
// for again on each call. Subclasses supply that sprite through get_sprite, and nothing but the
// toggle listeners is stored here.
class CvUISprite : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UISprite
{
    SCRIPT_CLASS(CvUISprite, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUISprite")
public:
    void Init() override { Sprite()->Init(); }
    // The index goes through unchecked, so its valid range is set by the inner sprite; the same
    // holds for PlayAnim and the state indices below.
    void DoAnim(int32_t index) override { Sprite()->DoAnim(index); }
    void PlayAnim(int32_t index) override { Sprite()->PlayAnim(index); }
    // The corners are returned as the inner sprite reports them, with no conversion to this
    // component's space.
    RevazErevav::Vector3 get_topLeft() override { return Sprite()->get_topLeft(); }
    RevazErevav::Vector3 get_bottomLeft() override { return Sprite()->get_bottomLeft(); }
    RevazErevav::Vector3 get_topRight() override { return Sprite()->get_topRight(); }
    RevazErevav::Vector3 get_bottomRight() override { return Sprite()->get_bottomRight(); }
    void SetSize(float w, float h) override { Sprite()->SetSize(w, h); }
    float get_width() override { return Sprite()->get_width(); }
    float get_height() override { return Sprite()->get_height(); }
    // The listener goes into this component's list and is not passed to the inner sprite. Adding
    // the same callback twice stores two entries.
    void add_ValueUpdated(CvCallback* callback) override { ValueUpdated.push_back(callback); }
    // Works on the same list as the add, so it needs no inner sprite and can run when get_sprite
    // would return null.
    void remove_ValueUpdated(CvCallback* callback) override { RemoveLastSame(ValueUpdated, callback); }
    ScriptString* get_curStateLabel() override { return Sprite()->get_curStateLabel(); }
    int32_t get_numStates() override { return Sprite()->get_numStates(); }
    ScriptString* GetStateLabel(int32_t ix) override { return Sprite()->GetStateLabel(ix); }
    void SetStateLabel(int32_t ix, ScriptString* text) override { Sprite()->SetStateLabel(ix, text); }
    // The flag that suppresses the event is handed to the inner sprite and has no bearing on the
    // list held here.
    void SetToggleState(int32_t ix, bool supressEvent) override { Sprite()->SetToggleState(ix, supressEvent); }
    int32_t get_curStateNum() override { return Sprite()->get_curStateNum(); }
    bool get_controlEnabled() override { return Sprite()->get_controlEnabled(); }
    void set_controlEnabled(bool value) override { Sprite()->set_controlEnabled(value); }
    // Unlike the button, text and panel components, this asks the inner sprite, so it fails
    // without one and may give the transform of another object.
    RevazErevav::Transform* get_transform() override { return Sprite()->get_transform(); }
    bool get_isHidden() override { return Sprite()->get_isHidden(); }
    void Hide(bool tf) override { Sprite()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return Sprite()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { Sprite()->set_tintColor(value); }
    // The rectangle is passed by value and unchanged; Unclip is the matching call that lifts it.
    void set_ClippingRect(Corvane::Util::Rect3D value) override { Sprite()->set_ClippingRect(value); }
    void Unclip() override { Sprite()->Unclip(); }

    // Callbacks in the order in which they were added.
    CvCallbackList ValueUpdated;

protected:
    // The single thing a subclass must provide for the forwards to work; return the same sprite
    // each time, or state set through one call is lost to the next.
    virtual Corvane::UI::UISprite* get_sprite() = 0;

private:
    // Checks the supplied sprite before use, so a null fails with an error at the forwarding call.
    Corvane::UI::UISprite* Sprite() { return Framework::Required(get_sprite()); }
};
