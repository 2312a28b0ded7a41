// Shared by the shader object and material tests: shader objects made from text and listed in a
// script mapper of the test's own, and an internal error (and clear) shader answered by the
// built-in lookup. Everything goes when the fixture does: materials, shaders, the default
// runtime shader, the lookup, the mapper's slot and the scheduled error shaders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Tests/Support/ConsoleCapture.h"

namespace shader_object_test_support
{
class ShaderObjects
{
public:
    ShaderObjects() : m_SavedLookup(GetBuiltinShaderLookup()), m_SavedMapper(GetManagerContext().m_Managers[kScriptMapperSlot])
    {
        m_Mapper = CreateObjectOfType<ScriptMapper>();
        GetManagerContext().m_Managers[kScriptMapperSlot] = m_Mapper;
        s_Current = this;
        SetBuiltinShaderLookup(&LookUp);
    }
    ~ShaderObjects()
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        Shader::ApplyScheduledErrorShaders(); // every id is gone now: the list empties
        Shader::DestroyDefaultRuntimeShader();
        if (m_ErrorShader != nullptr)
            DestroySingleObject(m_ErrorShader);
        if (m_ClearShader != nullptr)
            DestroySingleObject(m_ClearShader);
        SetBuiltinShaderLookup(m_SavedLookup);
        s_Current = nullptr;
        GetManagerContext().m_Managers[kScriptMapperSlot] = m_SavedMapper;
        DestroySingleObject(m_Mapper);
    }
    ShaderObjects(const ShaderObjects&) = delete;
    ShaderObjects& operator=(const ShaderObjects&) = delete;

    // A shader parsed from text, listed in the mapper under the name its text declares.
    Shader* Make(const std::string& text, std::string* console = nullptr)
    {
        Shader* shader = CreateObjectOfType<Shader>();
        m_Objects.push_back(shader);
        ConsoleCapture capture;
        shader->SetScript(text);
        if (console != nullptr)
            *console = capture.Text();
        m_Mapper->AddShader(shader, shader->GetShaderName());
        m_Mapper->GetShaders().RebuildNameToObject();
        return shader;
    }
    // A shader listed by name whose text is parsed only when something names it.
    Shader* MakePending(const std::string& name, const std::string& text)
    {
        Shader* shader = CreateObjectOfType<Shader>();
        m_Objects.push_back(shader);
        shader->TextAsset::SetScript(text, false);
        shader->AwakeFromLoadThreaded();
        m_Mapper->AddShader(shader, name);
        m_Mapper->GetShaders().RebuildNameToObject();
        return shader;
    }
    Darev::Material* MakeMaterial(Shader* shader)
    {
        Darev::Material* material = Darev::CreateMaterialObject(kAwakeInstantiated);
        m_Objects.push_back(material);
        if (shader != nullptr)
            material->SetShader(shader);
        return material;
    }
    void Own(Object* object) { m_Objects.push_back(object); }

    // Parses the text as the internal error shader and loads it as graphics start does.
    Shader* LoadErrorShader(const std::string& text)
    {
        m_ErrorShader = CreateObjectOfType<Shader>();
        m_ErrorShader->SetScript(text);
        return Shader::GetInternalErrorShader();
    }
    void SetClearShader(const std::string& text)
    {
        m_ClearShader = CreateObjectOfType<Shader>();
        m_ClearShader->SetScript(text);
    }
    ScriptMapper& Mapper() { return *m_Mapper; }

private:
    static Shader* LookUp(const char* name)
    {
        if (std::string(name) == "Internal-ErrorShader.shader")
            return s_Current->m_ErrorShader;
        if (std::string(name) == "Internal-Clear.shader")
            return s_Current->m_ClearShader;
        return nullptr;
    }

    static inline ShaderObjects* s_Current = nullptr;
    BuiltinShaderLookup m_SavedLookup;
    Object* m_SavedMapper;
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_ErrorShader = nullptr;
    Shader* m_ClearShader = nullptr;
    std::vector<Object*> m_Objects;
};

// A fixed-function error shader: one magenta pass.
inline const char* const kFixedFunctionErrorShader =
    "Shader \"Hidden/Internal-ErrorShader\" { SubShader { Tags { \"Mark\"=\"Error\" } Pass { Color (1,0,1,1) } } "
    "Fallback Off }";
} // namespace shader_object_test_support
