// UITexture: a widget that draws a whole texture, or a normalised part of it, with any of the
// basic sprite's fills, through its own material or a shader (by default "Unlit/Transparent
// Colored"). A fixed aspect keeps the texture's proportions inside the widget by narrowing the
// drawn region.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/UI/UIBasicSprite.h"
#include "ScriptEngine/Materials.h"

class UITexture : public UIBasicSprite
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UITexture, UIBasicSprite, kInterfaceToolkitAssemblyName, "", "UITexture")
public:
    UITexture();

private:
    Rect mRect;
    RevazErevav::ObjectRef<RevazErevav::Texture> mTexture;
    RevazErevav::ObjectRef<RevazErevav::Material> mMat;
    RevazErevav::ObjectRef<RevazErevav::Shader> mShader;
    Vector4 mBorder;
    bool mFixedAspect;

protected:
    int32_t mPMA;

public:
    RevazErevav::Texture* get_mainTexture() override;
    void set_mainTexture(RevazErevav::Texture* value) override;
    RevazErevav::Material* get_material() override { return mMat.Get(); }
    void set_material(RevazErevav::Material* value) override;
    // The material's shader, else the one set, else "Unlit/Transparent Colored" (then kept).
    RevazErevav::Shader* get_shader() override;
    void set_shader(RevazErevav::Shader* value) override;
    bool get_premultipliedAlpha() override;
    Vector4 get_border() override { return mBorder; }
    void set_border(Vector4 value) override;
    Rect get_uvRect() const { return mRect; }
    void set_uvRect(Rect value);
    bool get_fixedAspect() const { return mFixedAspect; }
    void set_fixedAspect(bool value);
    Vector4 get_drawingDimensions() override;

    void MakeVaderPerfect() override;
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols) override;

protected:
    void OnUpdate() override;
};
