/*
 * Registers the player's classes in one pass and then joins lower layers to the settings and
 * managers above them. Cameras, lights, textures, skinned meshes and asset bundles cannot ask for
 * those objects directly, so they are handed small functions. Each function looks its object up
 * when called and returns a fallback if there is none, so installing them does not depend on the
 * settings being loaded. The last step copies the renderers' animation bindings into the animation
 * registry.
 */
#include "Runtime/player/ClassCallbackList.h"

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/animation/AnimationModule.h"
#include "Runtime/assetbundles/AssetBundleLoading.h"
#include "Runtime/audio/AudioModule.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Flare.h"
#include "Runtime/camera/HaloManager.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/gui/GUILayer.h"
#include "Runtime/camera/gui/GUIText.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/camera/culling/SceneSettings.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/camera/animationbindings/RendererAnimationBindings.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/ControllerAssetClasses.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/dynamics/PhysicsModule.h"
#include "Runtime/physics2d/Physics2DModule.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/navmesh/NavigationModule.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Runtime/particles/effects/LineRenderer.h"
#include "Runtime/particles/effects/TextMesh.h"
#include "Runtime/particles/effects/TrailRenderer.h"
#include "Runtime/player/PreloadData.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/player/WWWBindings.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/TextAsset.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Runtime/settings/BuildSettings.h"
#include "Runtime/settings/GraphicsSettings.h"
#include "Runtime/settings/PlayerSettings.h"
#include "Runtime/settings/QualitySettings.h"
#include "Runtime/terrain/TerrainModule.h"
#include "Runtime/text/Font.h"
#include "Runtime/ui/UIModule.h"

namespace
{
// Without a preload manager no loading thread can read while a bundle's files close.
// Textures ask the player settings, above them, for the active colour space.
int ActiveColorSpaceOfPlayerSettings()
{
    // The fallback of -1 stands for no settings object, so a caller has to handle it apart from
    // the values GetValidatedColorSpace returns.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->GetValidatedColorSpace() : -1;
}

// Forms a pair with UnlockPreloadingForBundles, and both are handed over together in
// RegisterClassCallbackList. Each looks the manager up afresh instead of keeping a pointer, so
// neither can use one that has since been destroyed. With no manager both do nothing.
void LockPreloadingForBundles()
{
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->LockPreloading();
}

void UnlockPreloadingForBundles()
{
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->UnlockPreloading();
}

// Cameras read the project's rendering path and the quality level's anti-aliasing, above them.
int RenderingPathOfPlayerSettings()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // The fallback of 1 is a rendering path value like those GetMobileRenderingPath returns, so
    // cameras need no special case before the settings exist.
    return settings != nullptr ? settings->GetMobileRenderingPath() : 1;
}

int AntiAliasingOfQualitySettings()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    // Reads the current quality level on each call, so switching levels shows at the next query
    // without installing anything again. Without settings, anti-aliasing is 0.
    return settings != nullptr ? settings->GetCurrent().antiAliasing : 0;
}

// Lights and render loops read the quality level's lighting values, above them.
CameraLightingSettingsFunctions LightingOfQualitySettings()
{
    // Each lambda captures nothing and fetches the quality settings itself when called. Holding
    // the pointer or the current level here instead would freeze the values at registration time
    // and could leave a dangling pointer.
    CameraLightingSettingsFunctions functions;
    functions.shadowDistance = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        // A distance of 0 leaves no range in which shadows could show, which suits the fallback of
        // 0 that the shadows function below also returns.
        return settings != nullptr ? settings->GetCurrent().shadowDistance : 0.0f;
    };
    functions.shadowProjection = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        return settings != nullptr ? settings->GetCurrent().shadowProjection : 0;
    };
    functions.shadowResolution = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        return settings != nullptr ? settings->GetCurrent().shadowResolution : 0;
    };
    functions.pixelLightCount = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        // Not zero like most of its neighbours: without quality settings callers are told 4. Where
        // settings exist, the level's own number is passed on unclamped.
        return settings != nullptr ? settings->GetCurrent().vaderLightCount : 4;
    };
    functions.softVegetation = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        // The null test comes first and short-circuits, so missing settings read as false;
        // softParticles below works the same way.
        return settings != nullptr && settings->GetCurrent().softVegetation;
    };
    functions.shadows = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        return settings != nullptr ? settings->GetCurrent().shadows : 0;
    };
    functions.shadowCascades = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        // Falls back to 1 rather than 0, so code that divides by the cascade count or loops over
        // it still has one cascade to work with.
        return settings != nullptr ? settings->GetCurrent().shadowCascades : 1;
    };
    functions.softParticles = [] {
        const QualitySettings* settings = GetQualitySettingsPtr();
        return settings != nullptr && settings->GetCurrent().softParticles;
    };
    return functions;
}

// Skinned renderers read GPU skinning from the player settings and bones per vertex from the
// quality level, above them.
void InstallSkinnedMeshSettings()
{
    // Draws on two different objects, so either can be missing alone: with player settings but no
    // quality settings, GPU skinning follows the project while the bone count takes its fallback.
    SkinnedMeshSettingsFunctions settings;
    settings.gpuSkinning = [] {
        const PlayerSettings* player = GetPlayerSettingsPtr();
        return player != nullptr && player->gpuSkinning;
    };
    settings.blendWeights = [] {
        const QualitySettings* quality = GetQualitySettingsPtr();
        // One bone per vertex is the smallest count that still attaches a vertex to the skeleton;
        // 0 would leave it without any bone.
        return quality != nullptr ? quality->GetCurrent().blendWeights : 1;
    };
    SetSkinnedMeshSettingsFunctions(settings);
}
}

// The order is the player's; each class registers its bases itself, so the order carries no
// dependency between entries.
void RegisterClassCallbackList()
{
    // This runs down as a plain list of calls, with no check for failure and no early exit.
    LevelGameManager::RegisterClassCallbacks();
    GameManager::RegisterClassCallbacks();
    EditorExtension::RegisterClassCallbacks();
    NamedObject::RegisterClassCallbacks();
    GameObject::RegisterClassCallbacks();
    Component::RegisterClassCallbacks();
    Transform::RegisterClassCallbacks();
    Behaviour::RegisterClassCallbacks();
    TimeManager::RegisterClassCallbacks();
    DelayedCallManager::RegisterClassCallbacks();
    TagManager::RegisterClassCallbacks();
    InputManager::RegisterClassCallbacks();
    TextAsset::RegisterClassCallbacks();
    ScriptAsset::RegisterClassCallbacks();
    ScriptBehaviour::RegisterClassCallbacks();
    ScriptClassManager::RegisterClassCallbacks();
    Shader::RegisterClassCallbacks();
    ScriptMapper::RegisterClassCallbacks();
    Darev::Material::RegisterClassCallbacks();
    Renderer::RegisterClassCallbacks();
    MeshFilter::RegisterClassCallbacks();
    MeshRenderer::RegisterClassCallbacks();
    ParticleSystem::RegisterClassCallbacks();
    ParticleSystemRenderer::RegisterClassCallbacks();
    LineRenderer::RegisterClassCallbacks();
    TrailRenderer::RegisterClassCallbacks();
    TextMesh::RegisterClassCallbacks();
    SkinnedMeshRenderer::RegisterClassCallbacks();
    SpriteRenderer::RegisterClassCallbacks();
    RenderSettings::RegisterClassCallbacks();
    SceneSettings::RegisterClassCallbacks();
    Camera::RegisterClassCallbacks();
    Light::RegisterClassCallbacks();
    HaloManager::RegisterClassCallbacks();
    Flare::RegisterClassCallbacks();
    FlareLayer::RegisterClassCallbacks();
    GUIElement::RegisterClassCallbacks();
    GUILayer::RegisterClassCallbacks();
    GUITexture::RegisterClassCallbacks();
    GUIText::RegisterClassCallbacks();
    Mesh::RegisterClassCallbacks();
    Texture::RegisterClassCallbacks();
    Texture2D::RegisterClassCallbacks();
    Cubemap::RegisterClassCallbacks();
    Texture3D::RegisterClassCallbacks();
    RenderTexture::RegisterClassCallbacks();
    Sprite::RegisterClassCallbacks();
    LightmapSettings::RegisterClassCallbacks();
    PlayerSettings::RegisterClassCallbacks();
    BuildSettings::RegisterClassCallbacks();
    QualitySettings::RegisterClassCallbacks();
    GraphicsSettings::RegisterClassCallbacks();
    ResourceManager::RegisterClassCallbacks();
    AssetBundle::RegisterClassCallbacks();
    PreloadData::RegisterClassCallbacks();
    Font::RegisterClassCallbacks();
    // Only the address is handed over here, so the player settings need not exist yet.
    SetActiveColorSpaceQuery(&ActiveColorSpaceOfPlayerSettings);
    // Lock comes first and unlock second. Both have the same signature, so swapping them would
    // still compile and would turn the protection round.
    SetAssetBundlePreloadLock(&LockPreloadingForBundles, &UnlockPreloadingForBundles);
    // The physics, terrain, animation, 2D physics and UI functions called from here on are the
    // same ones the module records in BuiltinModules.cpp point to. RunModuleHooks calls only
    // second hooks, so it does not run them again.
    RegisterPhysicsClasses();
    RegisterTerrainClasses();
    RegisterNavigationClasses();
    RegisterAnimationClasses();
    RegisterControllerAssetClasses();
    Animator::RegisterClassCallbacks();
    RegisterPhysics2DClasses();
    RegisterAudioModule();
    RegisterUIClasses();
    InstallWWWBindingHooks();
    // The position in the braces decides the meaning: rendering path, then anti-aliasing. Both
    // functions take nothing and return int, so the compiler would not notice them exchanged.
    SetCameraProjectSettingsFunctions({&RenderingPathOfPlayerSettings, &AntiAliasingOfQualitySettings});
    // The functions object is built once and passed on; what stays live is the lookup inside each
    // lambda, not the object's values.
    SetCameraLightingSettingsFunctions(LightingOfQualitySettings());
    InstallSkinnedMeshSettings();
    // The renderers only list their bindings in a table; this loop makes them known to the
    // animation registry, each under its class ID and custom type. An entry added to that table is
    // picked up here without further change.
    for (const RendererAnimationBindingEntry& entry : GetRendererAnimationBindings())
        GetAnimationBindingRegistry().Register(entry.classID, entry.customType, entry.binding);
}
