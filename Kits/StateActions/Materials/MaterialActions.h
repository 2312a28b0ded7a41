// Actions that read and exchange the materials of a game object's renderer and set named colour,
// float and texture properties, texture offsets and scales. Index 0 is the renderer's instance
// material; another index takes the instance list (the shared list for the shared getters),
// works on its element and writes the list back, which is what makes the change take effect.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
class GetMaterial : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMaterial)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmMaterial* material;
    bool getSharedMaterial;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetMaterial();
};

// An index not below the number of materials changes nothing.
class SetMaterial : public FsmStateAction
{
    STATE_ACTION_CLASS(SetMaterial)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmMaterial* material;

    void Reset() override;
    void OnEnter() override;

private:
    void DoSetMaterial();
};

class SetRandomMaterial : public FsmStateAction
{
    STATE_ACTION_CLASS(SetRandomMaterial)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    ScriptArrayOf<FsmMaterial*>* materials;

    void Reset() override;
    void OnEnter() override;

private:
    void DoSetRandomMaterial();
};

class GetMaterialTexture : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMaterialTexture)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmString* namedTexture;
    FsmTexture* storedTexture;
    bool getFromSharedMaterial;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetMaterialTexture();
};

// The property setters act on their material parameter when it holds one, renderer or not.
class SetMaterialTexture : public FsmStateAction
{
    STATE_ACTION_CLASS(SetMaterialTexture)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmMaterial* material;
    FsmString* namedTexture;
    FsmTexture* texture;

    void Reset() override;
    void OnEnter() override;

private:
    void DoSetMaterialTexture();
};

class SetMaterialColor : public FsmStateAction
{
    STATE_ACTION_CLASS(SetMaterialColor)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmMaterial* material;
    FsmString* namedColor;
    FsmColor* color;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetMaterialColor(); }

private:
    void DoSetMaterialColor();
};

class SetMaterialFloat : public FsmStateAction
{
    STATE_ACTION_CLASS(SetMaterialFloat)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmMaterial* material;
    FsmString* namedFloat;
    FsmFloat* floatValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetMaterialFloat(); }

private:
    void DoSetMaterialFloat();
};

class SetTextureOffset : public FsmStateAction
{
    STATE_ACTION_CLASS(SetTextureOffset)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmString* namedTexture;
    FsmFloat* offsetX;
    FsmFloat* offsetY;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetTextureOffset(); }

private:
    void DoSetTextureOffset();
};

class SetTextureScale : public FsmStateAction
{
    STATE_ACTION_CLASS(SetTextureScale)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* materialIndex;
    FsmString* namedTexture;
    FsmFloat* scaleX;
    FsmFloat* scaleY;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetTextureScale(); }

private:
    void DoSetTextureScale();
};
}
