// The saved property values of a material: texture slots (texture, tiling, offset), floats
// and colours by property name, independent of the current shader so that switching shaders
// and back loses nothing. Writes its maps in name order (files do not depend on the order in
// which names were interned) and fills a runtime property sheet from them.
#pragma once

#include <map>
#include <string>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/shaders/FastPropertyName.h"

namespace ShaderLab
{
class PropertySheet;
}
class TexEnvTexture;

// A property id travels as its name text, interned when read.
template <>
struct SerializeTraits<FastPropertyName>
{
    static const char* GetTypeString() { return "FastPropertyName"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(FastPropertyName& data, TransferFunction& transfer)
    {
        std::string name;
        if constexpr (!TransferFunction::IsReading())
            name = data.GetName();
        transfer.Transfer(name, "name");
        if constexpr (TransferFunction::IsReading())
            data.Init(name.c_str());
    }
};

// The class a saved texture reference names; textures live above the shader code.
struct SavedTextureClass
{
    static constexpr const char* kClassName = "Texture";
};

struct SavedVector2
{
    float x = 0.0f;
    float y = 0.0f;

    DECLARE_SERIALIZE(Vector2f)
};

struct DarevTexEnv
{
    SavedVector2 m_Scale{1.0f, 1.0f};
    SavedVector2 m_Offset{0.0f, 0.0f};
    PPtr<SavedTextureClass> m_Texture;

    DECLARE_SERIALIZE(DarevTexEnv)
};

class DarevPropertySheet
{
public:
    using TexEnvMap = std::map<FastPropertyName, DarevTexEnv>;
    using FloatMap = std::map<FastPropertyName, float>;
    using ColorMap = std::map<FastPropertyName, ColorRGBAf>;

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;

    // Adds what the shader's default sheet declares and this set lacks; true when anything was added.
    bool AddNewShaderProperties(const ShaderLab::PropertySheet& shaderDefaults);
    // Writes the saved values of the properties sheet already holds into it.
    void AssignDefinedPropertiesTo(ShaderLab::PropertySheet& sheet) const;
    // Copies other's entries whose ids this set lacks.
    void AddMissingFrom(const DarevPropertySheet& other);

    DECLARE_SERIALIZE(DarevPropertySheet)
};

// The texture a saved reference resolves to (loading it if needed), or null.
TexEnvTexture* ResolveSavedTexture(const PPtr<SavedTextureClass>& reference);
