// The sprite, texture and text-size contracts: a sprite with its frames, corners and toggle states,
// a texture that can be swapped, and the maximum width of a text.
//
// Holds UISprite, UITexture and UIConstraints.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::UI
{
struct UISprite : virtual UIHasInit, virtual UIRect, virtual UIToggle, virtual UIHidable, virtual UITintable,
                  virtual Clippable
{
    SCRIPT_VIRTUAL_INTERFACE(UISprite, kGameAssemblyName, "Corvane.UI", "UISprite")
public:
    virtual void DoAnim(int32_t index) = 0;
    virtual void PlayAnim(int32_t index) = 0;
    virtual RevazErevav::Vector3 get_topLeft() = 0;
    virtual RevazErevav::Vector3 get_bottomLeft() = 0;
    virtual RevazErevav::Vector3 get_topRight() = 0;
    virtual RevazErevav::Vector3 get_bottomRight() = 0;
};

struct UITexture
{
    SCRIPT_VIRTUAL_INTERFACE(UITexture, kGameAssemblyName, "Corvane.UI", "UITexture")
public:
    virtual ~UITexture() = default;
    virtual void UpdateTexture(RevazErevav::Texture* t) = 0;
};

struct UIConstraints
{
    SCRIPT_VIRTUAL_INTERFACE(UIConstraints, kGameAssemblyName, "Corvane.UI", "UIConstraints")
public:
    virtual ~UIConstraints() = default;
    virtual float get_maxWidth() = 0;
    virtual void set_maxWidth(float value) = 0;
};
}
