/*
 * Collects the internal-call groups of the binding modules into one list, sorts it by class name
 * and hands it to RegisterInternalCallGroups. Each module offers its groups through a getter that
 * returns a span; the entries are copied into a local vector, so the sort leaves the modules' own
 * tables as they are. RegisterAllInternalCalls adds the reset of the script matrix stacks and the
 * module hooks, in a fixed order. No state is kept here, not even whether the list was registered,
 * so running it once is up to the caller.
 */
#include "Runtime/player/InternalCallList.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "Runtime/animation/AnimationBindings.h"
#include "Runtime/animator/AnimatorScripting.h"
#include "Runtime/audio/AudioBindings.h"
#include "Runtime/camera/CameraBindings.h"
#include "Runtime/camera/GraphicsBindings.h"
#include "Runtime/camera/LightBindings.h"
#include "Runtime/camera/MatrixStack.h"
#include "Runtime/camera/RenderSettingsBindings.h"
#include "Runtime/camera/gui/GUIBindings.h"
#include "Runtime/camera/mesh/MeshBindings.h"
#include "Runtime/camera/renderers/MeshFilterBindings.h"
#include "Runtime/camera/renderers/SkinnedMeshRendererBindings.h"
#include "Runtime/camera/renderers/RendererBindings.h"
#include "Runtime/camera/renderers/SpriteRendererBindings.h"
#include "Runtime/dynamics/PhysicsBindings.h"
#include "Runtime/physics2d/Physics2DBindings.h"
#include "Runtime/gfxdevice/bindings/BoundsBindings.h"
#include "Runtime/imgui/gui/GUIBindings.h"
#include "Runtime/handheld/GameCenterBindings.h"
#include "Runtime/handheld/HandheldBindings.h"
#include "Runtime/handheld/InputBindings.h"
#include "Runtime/handheld/ScreenBindings.h"
#include "Runtime/materials/MaterialBindings.h"
#include "Runtime/terrain/bindings/TerrainBindings.h"
#include "Runtime/textures/bindings/SpriteBindings.h"
#include "Runtime/textures/bindings/TextureBindings.h"
#include "Runtime/network/NetworkBindings.h"
#include "Runtime/particles/ParticleSystemBindings.h"
#include "Runtime/particles/effects/EffectBindings.h"
#include "Runtime/player/LevelLoadingBindings.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/Coroutine.h"
#include "Runtime/scripting/ScriptBehaviourBindings.h"
#include "Runtime/scripting/bindings/DebugBindings.h"
#include "Runtime/scripting/bindings/GizmosBindings.h"
#include "Runtime/scripting/bindings/AnimationCurveBindings.h"
#include "Runtime/scripting/bindings/GradientBindings.h"
#include "Runtime/scripting/bindings/ObjectBindings.h"
#include "Runtime/scripting/bindings/RandomBindings.h"
#include "Runtime/scripting/bindings/TextAssetBindings.h"
#include "Runtime/scripting/bindings/MathBindings.h"
#include "Runtime/shaders/bindings/ShaderPropertyBindings.h"
#include "Runtime/scripting/bindings/TransformBindings.h"
#include "Runtime/scripting/bindings/BehaviourBindings.h"
#include "Runtime/scripting/bindings/ScriptableObjectBindings.h"
#include "Runtime/scripting/bindings/LayerMaskBindings.h"
#include "Runtime/settings/QualitySettingsBindings.h"
#include "Runtime/settings/ResourcesBindings.h"
#include "Runtime/text/FontBindings.h"
#include "Runtime/text/TextGeneratorBindings.h"
#include "Runtime/assetbundles/AssetBundleBindings.h"
#include "Runtime/scripting/bindings/ApplicationBindings.h"
#include "Runtime/scripting/bindings/TimeBindings.h"
#include "Runtime/handheld/PlayerPrefsBindings.h"
#include "Runtime/handheld/SystemInfoBindings.h"
#include "Runtime/imgui/bindings/IMGUIBindings.h"
#include "Runtime/player/ApplicationPlayerBindings.h"
#include "Runtime/player/BuiltinModules.h"
#include "Runtime/player/WWWBindings.h"
#include "Runtime/ui/bindings/UIBindings.h"

// Adding a module takes two edits: the include of its bindings header above and its getter in the
// list below. Its place in the list matters just for groups with equal class names, as the sort
// decides the rest.
void RegisterInternalCallList()
{
    // The binding modules add their groups here as they join the player.
    std::vector<InternalCallGroup> groups;
    // The braced list is evaluated in full before the first pass of the loop, so all getters have
    // run by then. Each pass appends one module's groups, and an empty span adds nothing. If one
    // module gives 2 groups and the next gives 3, the vector holds 5, with the first module's at
    // the front.
    for (std::span<const InternalCallGroup> module :
         {GetObjectBindingGroups(), GetComponentQueryBindingGroups(), GetDebugBindingGroups(),
          GetInputBindingGroups(), GetRendererBindingGroups(), GetMeshBindingGroups(), GetCameraBindingGroups(),
          GetMeshFilterBindingGroups(), GetSkinnedMeshRendererBindingGroups(), GetSpriteRendererBindingGroups(), GetRenderSettingsBindingGroups(),
          GetLightBindingGroups(), GetGUIBindingGroups(), GetGraphicsBindingGroups(),
          GetLevelLoadingBindingGroups(), GetScriptBehaviourBindingGroups(), GetCoroutineBindingGroups(),
          GetGameCenterBindingGroups(), GetHandheldBindingGroups(), GetShaderPropertyBindingGroups(),
          GetTextAssetBindingGroups(), GetFontBindingGroups(), GetTextGeneratorBindingGroups(),
          GetImmediateGUIBindingGroups(), GetIMGUIScriptBindingGroups(),
          GetNetworkBindingGroups(),
          GetMathBindingGroups(), GetRandomBindingGroups(), GetGizmosBindingGroups(), GetGradientBindingGroups(),
          GetAnimationCurveBindingGroups(), GetBoundsBindingGroups(),
          GetTransformBindingGroups(), GetBehaviourBindingGroups(),
          GetScriptableObjectBindingGroups(), GetLayerMaskBindingGroups(), GetResourcesBindingGroups(),
          GetAssetBundleBindingGroups(),
          GetApplicationBindingGroups(), GetApplicationPlayerBindingGroups(), GetTimeBindingGroups(),
          GetPlayerPrefsBindingGroups(), GetSystemInfoBindingGroups(), GetScreenBindingGroups(),
          GetMaterialBindingGroups(), GetTextureBindingGroups(), GetSpriteBindingGroups(), GetQualitySettingsBindingGroups(),
          GetAudioBindingGroups(), GetPhysicsBindingGroups(), GetPhysics2DBindingGroups(), GetTerrainBindingGroups(),
          GetWWWBindingGroups(), GetAnimationBindingGroups(), GetAnimationClipBindingGroups(), GetAnimatorBindingGroups(),
          GetCanvasBindingGroups(), GetCanvasGroupBindingGroups(), GetCanvasRendererBindingGroups(),
          GetRectTransformBindingGroups(), GetParticleSystemBindingGroups(), GetEffectBindingGroups()})
        groups.insert(groups.end(), module.begin(), module.end());
    // A stable sort keeps groups that compare equal in the order they were collected, so the
    // result does not depend on the sort's inner workings. "Foo.Bar" and "foo.bar" count as equal
    // here, and the one whose module stands earlier in the list stays first.
    std::stable_sort(groups.begin(), groups.end(), [](const InternalCallGroup& a, const InternalCallGroup& b) {
        // strcasecmp reads both names up to their terminating zero, so a group needs a non-null
        // className. The strict less-than gives false for equal names, as the sort requires; with
        // <= its behaviour would be undefined.
        return strcasecmp(a.className, b.className) < 0;
    });
    RegisterInternalCallGroups(groups);
}

void RegisterAllInternalCalls()
{
    // The groups are registered before the hooks run, so a hook may count on the list being in
    // place.
    RegisterInternalCallList();
    // The immediate drawing calls start from identity world, view and projection matrices.
    ResetScriptMatrixStacks();
    RunModuleHooks();
}
