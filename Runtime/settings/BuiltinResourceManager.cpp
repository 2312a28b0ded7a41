#include "Runtime/settings/BuiltinResourceManager.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/shadows/PrePassLighting.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/text/Font.h"
#include "Runtime/textures/Texture2D.h"

const char* const kBuiltinResourcesPath = "Library/darev default resources";

namespace
{
std::unique_ptr<BuiltinResourceManager> gBuiltinResourceManager;

// The shader objects find the error and clear shaders here.
Shader* LookUpBuiltinShaderResource(const char* name)
{
    return static_cast<Shader*>(gBuiltinResourceManager->GetResource(Shader::kClassID, name));
}

// The sprite renderer finds its default material here.
Darev::Material* LookUpBuiltinMaterialResource(const char* name)
{
    return static_cast<Darev::Material*>(gBuiltinResourceManager->GetResource(Darev::Material::kClassID, name));
}

// The pre-pass lighting finds its light volume meshes here, and the primitives their meshes.
Mesh* LookUpBuiltinMeshResource(const char* name)
{
    return static_cast<Mesh*>(gBuiltinResourceManager->GetResource(Mesh::kClassID, name));
}

void SetPrimitiveMeshLookup(Object* (*lookup)(const char* name))
{
    PrimitiveFunctions functions = GetPrimitiveFunctions();
    functions.getBuiltinMesh = lookup;
    SetPrimitiveFunctions(functions);
}

// The render settings find the default spot cookie here.
Texture2D* LookUpBuiltinTextureResource(const char* name)
{
    return static_cast<Texture2D*>(gBuiltinResourceManager->GetResource(Texture2D::kClassID, name));
}

// Dynamic fonts fall back on the built-in "Arial.ttf" for characters none of their faces has.
Font* LookUpBuiltinFontResource(const char* name)
{
    return static_cast<Font*>(gBuiltinResourceManager->GetResource(Font::kClassID, name));
}

void CreateBuiltinResourceManager()
{
    gBuiltinResourceManager = std::make_unique<BuiltinResourceManager>();
    SetBuiltinShaderLookup(&LookUpBuiltinShaderResource);
    Darev::SetBuiltinMaterialLookup(&LookUpBuiltinMaterialResource);
    SetBuiltinMeshLookup(&LookUpBuiltinMeshResource);
    SetPrimitiveMeshLookup([](const char* name) -> Object* { return LookUpBuiltinMeshResource(name); });
    SetBuiltinTextureLookup(&LookUpBuiltinTextureResource);
    SetBuiltinFontLookup(&LookUpBuiltinFontResource);
}

void DestroyBuiltinResourceManager()
{
    SetBuiltinFontLookup(nullptr);
    SetBuiltinTextureLookup(nullptr);
    SetPrimitiveMeshLookup(nullptr);
    SetBuiltinMeshLookup(nullptr);
    Darev::SetBuiltinMaterialLookup(nullptr);
    SetBuiltinShaderLookup(nullptr);
    gBuiltinResourceManager.reset();
}

const bool gBuiltinResourceManagerRegistered =
    (RegisterStaticInitAndCleanup(&CreateBuiltinResourceManager, &DestroyBuiltinResourceManager, 0), true);

// Before the table is filled only these may be asked for.
const char* const kNamesAllowedBeforeInitialization[] = {"Internal-Halo.shader", "Internal-GUITexture.shader",
                                                         "UI/UI-Default.shader", "UI/UI-DefaultFont.shader",
                                                         "Normal-Diffuse.shader"};

struct BuiltinResourceRow
{
    LocalIdentifierInFile localID;
    const char* name;
    const char* className;
};

const BuiltinResourceRow kBuiltinResourceRows[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {10770, "UI/UI-Default.shader", "Shader"},
    {10782, "UI/UI-DefaultFont.shader", "Shader"},
    {11000, "GameSkin/GameSkin.guiskin", "ScriptBehaviour"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "ScriptAsset"},
    {11999, "UserAuthorizationDialog", "ScriptAsset"},
    {12000, "Terrain", "ScriptAsset"},
    {12001, "GUISkin", "ScriptAsset"},
};

bool IsNameAllowedBeforeInitialization(const std::string& name)
{
    for (const char* allowed : kNamesAllowedBeforeInitialization)
    {
        if (name == allowed)
            return true;
    }
    return false;
}
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    return *gBuiltinResourceManager;
}

void InitializeBuiltinResources()
{
    GetBuiltinResourceManager().InitializeResources();
}

void BuiltinResourceManager::AddResource(LocalIdentifierInFile localID, const char* name, const char* className)
{
    const InstanceID instanceID = GetPersistentManager().InstanceIDForPathAndLocalID(m_ResourcePath, localID);
    m_Entries.push_back(BuiltinResourceRecord{name, ClassNameToID(className), instanceID});
}

void BuiltinResourceManager::InitializeResources()
{
    m_ResourcePath = kBuiltinResourcesPath;
    m_AllowAnyName = true;
    m_Entries.clear();
    for (const BuiltinResourceRow& row : kBuiltinResourceRows)
        AddResource(row.localID, row.name, row.className);
    BuiltinResourceTable::Sort(m_Entries);
}

Object* BuiltinResourceManager::GetResource(ClassID classID, const std::string& name)
{
    if (classID < 0 || (!m_AllowAnyName && !IsNameAllowedBeforeInitialization(name)))
        return nullptr;
    const BuiltinResourceRecord* entry = BuiltinResourceTable::Find(m_Entries, name.c_str(), classID);
    if (entry == nullptr)
        return nullptr;
    Object* object = DereferencePPtr(entry->object);
    if (object != nullptr && object->IsDerivedFromClass(classID))
        return object;
    LogMessage("The resource " + name + " could not be loaded from the resource file!", 0,
               "Runtime/settings/BuiltinResourceManager.cpp", __LINE__, kLogError, 0, 0);
    return nullptr;
}
