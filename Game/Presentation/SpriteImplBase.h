// What both implementations share: hiding through the game object's own active flag, and alpha
// as the tint's alpha.
// Not a script class: the implementations derive from it as scripts see ScriptObject.
#pragma once

#include "Game/Presentation/Sprite.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
class SpriteImplBase : public ScriptObject, public virtual Sprite
{
    SCRIPT_CLASS_HELPER(SpriteImplBase, ScriptObject)
public:
    bool get_isHidden() override { return !get_transform()->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { get_transform()->get_gameObject()->SetActive(!tf); }
    // Logs that sizing is not offered; nothing changes.
    void SetSize(float w, float h) override;
    float get_alpha() override { return get_tintColor().a; }
    // Unchanged when equal; otherwise the tint with the new alpha.
    void set_alpha(float value) override;
};
}
