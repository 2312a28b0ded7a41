// UISprite: the everyday image widget, one sprite of an atlas chosen by name and drawn with any
// of the basic sprite's fills. It caches the sprite data it found (a reference into the atlas's
// table), looks it up again after every change, draws it inset by its padding and sizes itself
// vader-perfect from it.
#pragma once

#include "Kits/InterfaceToolkit/UI/UIAtlas.h"
#include "Kits/InterfaceToolkit/UI/UIBasicSprite.h"

class UISprite : public UIBasicSprite
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UISprite, UIBasicSprite, kInterfaceToolkitAssemblyName, "", "UISprite")
public:
    UISprite();

private:
    RevazErevav::ObjectRef<UIAtlas> mAtlas;
    ScriptString* mSpriteName;
    bool mFillCenter;

protected:
    UISpriteData* mSprite;
    bool mSpriteSet;

public:
    UIAtlas* get_atlas() { return mAtlas.Get(); }
    // Leaves the panel and forgets the cached sprite; an empty name adopts the atlas's first sprite.
    void set_atlas(UIAtlas* value);
    ScriptString* get_spriteName() { return mSpriteName; }
    // Looked up at the next fill.
    void set_spriteName(ScriptString* value);
    bool get_isValid() { return GetAtlasSprite() != nullptr; }
    bool get_fillCenter() const { return centerType != AdvancedType::Invisible; }
    void set_fillCenter(bool value);

    Vector4 get_border() override;
    float get_vaderSize() override;
    bool get_premultipliedAlpha() override;
    RevazErevav::Material* get_material() override;
    int32_t get_minWidth() override;
    int32_t get_minHeight() override;
    Vector4 get_drawingDimensions() override;

    // None when there is no atlas or the name is not in it; an empty name takes the first sprite.
    UISpriteData* GetAtlasSprite();
    void SetAtlasSprite(UISpriteData* sp);
    void MakeVaderPerfect() override;
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols) override;

protected:
    void OnInit() override;
    void OnUpdate() override;

private:
    bool HasAtlas() { return static_cast<bool>(mAtlas); }
};
