// UI2DSprite: a widget that draws an engine sprite (a rectangle of a texture, possibly trimmed of
// its transparent margins) with any of the basic sprite's fills, with its own vader size. A
// sprite put in `nextSprite` is switched to at the next update: the hook its frame animation uses.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/UI/UIBasicSprite.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Textures.h"

class UI2DSprite : public UIBasicSprite
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UI2DSprite, UIBasicSprite, kInterfaceToolkitAssemblyName, "", "UI2DSprite")
public:
    UI2DSprite();

private:
    RevazErevav::ObjectRef<RevazErevav::Sprite> mSprite;
    RevazErevav::ObjectRef<RevazErevav::Material> mMat;
    RevazErevav::ObjectRef<RevazErevav::Shader> mShader;
    Vector4 mBorder;
    bool mFixedAspect;
    float mVaderSize;

public:
    RevazErevav::ObjectRef<RevazErevav::Sprite> nextSprite;

protected:
    int32_t mPMA;

public:
    RevazErevav::Sprite* get_sprite2D() { return mSprite.Get(); }
    void set_sprite2D(RevazErevav::Sprite* value);
    // The sprite's texture, else the material's.
    RevazErevav::Texture* get_mainTexture() override;
    RevazErevav::Material* get_material() override { return mMat.Get(); }
    void set_material(RevazErevav::Material* value) override;
    RevazErevav::Shader* get_shader() override;
    void set_shader(RevazErevav::Shader* value) override;
    bool get_premultipliedAlpha() override;
    float get_vaderSize() override { return mVaderSize; }
    Vector4 get_border() override { return mBorder; }
    void set_border(Vector4 value) override;
    Vector4 get_drawingDimensions() override;

    void MakeVaderPerfect() override;
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols) override;

protected:
    void OnUpdate() override;

private:
    // The margins the sprite was trimmed of: left, bottom, right, top, in whole texels.
    void TrimmedPadding(int32_t& left, int32_t& bottom, int32_t& right, int32_t& top);
};
