#include "Runtime/materials/Shader.h"

#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ShaderPlatforms.h"

namespace
{
BuiltinShaderLookup gBuiltinShaderLookup = nullptr;
} // namespace

void SetBuiltinShaderLookup(BuiltinShaderLookup lookup)
{
    gBuiltinShaderLookup = lookup;
}

BuiltinShaderLookup GetBuiltinShaderLookup()
{
    return gBuiltinShaderLookup;
}

void Shader::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Dependencies);
    TRANSFER(m_ShaderIsBaked);
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Shader)

Shader::Shader(MemLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

Shader::~Shader() = default;

bool Shader::ReleaseResources()
{
    return true;
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeFromLoad(mode);
}

void Shader::AwakeFromLoadThreaded() {}

bool Shader::SetScript(const std::string& script)
{
    return TextAsset::SetScript(script, false);
}
