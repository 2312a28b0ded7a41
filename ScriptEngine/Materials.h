// Shaders and materials as scripts see them: shaders by name and property ids (Shader), and
// materials made from a shader or copied, their property values by id or by name, texture
// placement, render queue and keywords (Material). The name forms turn the name into an id
// first; "_Color" and "_MainTex" are the main colour and texture.
#pragma once

#include <cstdint>

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Shader : public Object
{
    SCRIPT_CLASS(Shader, Object, kEngineAssemblyName, "RevazErevav", "Shader")
public:
    // Null for a name no shader has.
    static Shader* Find(ScriptString* name);
    // -1 for null.
    static int32_t PropertyToID(ScriptString* name);
};

class Material : public Object
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Material, Object, kEngineAssemblyName, "RevazErevav", "Material")
public:
    Material() = default;
    explicit Material(Shader* shader);
    explicit Material(Material* source);

    Shader* get_shader();
    void set_shader(Shader* value);

    void SetColor(int32_t nameID, Color color) { INTERNAL_CALL_SetColor(this, nameID, color); }
    void SetColor(ScriptString* name, Color color) { SetColor(Shader::PropertyToID(name), color); }
    // A vector travels as a colour: x, y, z, w as r, g, b, a.
    void SetVector(int32_t nameID, Vector4 vector) { SetColor(nameID, Color(vector.x, vector.y, vector.z, vector.w)); }
    void SetVector(ScriptString* name, Vector4 vector) { SetVector(Shader::PropertyToID(name), vector); }
    Color GetColor(int32_t nameID);
    Color GetColor(ScriptString* name) { return GetColor(Shader::PropertyToID(name)); }
    void SetTexture(int32_t nameID, Texture* texture);
    void SetTexture(ScriptString* name, Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }
    Texture* GetTexture(int32_t nameID);
    Texture* GetTexture(ScriptString* name) { return GetTexture(Shader::PropertyToID(name)); }
    void SetFloat(int32_t nameID, float value);
    void SetFloat(ScriptString* name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetInt(ScriptString* name, int32_t value) { SetFloat(name, static_cast<float>(value)); }
    float GetFloat(int32_t nameID);
    float GetFloat(ScriptString* name) { return GetFloat(Shader::PropertyToID(name)); }
    bool HasProperty(int32_t nameID);
    bool HasProperty(ScriptString* name) { return HasProperty(Shader::PropertyToID(name)); }
    void SetTextureOffset(ScriptString* name, Vector2 offset) { INTERNAL_CALL_SetTextureOffset(this, name, offset); }
    void SetTextureScale(ScriptString* name, Vector2 scale) { INTERNAL_CALL_SetTextureScale(this, name, scale); }

    Color get_color();
    void set_color(Color value);
    Texture* get_mainTexture();
    void set_mainTexture(Texture* value);
    void set_mainTextureOffset(Vector2 value);
    void set_mainTextureScale(Vector2 value);

    // The custom queue when not negative, else the shader's.
    int32_t get_renderQueue();
    void set_renderQueue(int32_t value);
    // A null source is logged ("Trying to copy properties from null material.") and nothing changes.
    void CopyPropertiesFromMaterial(Material* other);
    void EnableKeyword(ScriptString* keyword);
    ScriptArrayOf<ScriptString*>* get_shaderKeywords();

    static void INTERNAL_CALL_SetColor(Material* self, int32_t nameID, const Color& color);
    static void INTERNAL_CALL_SetTextureOffset(Material* self, ScriptString* name, const Vector2& offset);
    static void INTERNAL_CALL_SetTextureScale(Material* self, ScriptString* name, const Vector2& scale);
    static void Internal_CreateWithShader(Material* self, Shader* shader);
    static void Internal_CreateWithMaterial(Material* self, Material* source);
};
}
