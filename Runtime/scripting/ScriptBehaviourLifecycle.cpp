// ScriptBehaviour's life cycle: awake, joining and leaving the update managers, the delayed
// Start, the per-frame calls, deactivation, destruction and unloading. Every step checks that
// the script object is still bound after each script call: the script may have destroyed its
// own behaviour inside it, so the check reads the script object held on the stack and never
// the behaviour until it has passed.
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/imgui/GUIControlIDList.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"

#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace
{
// Awake mode bit: the object was woken because animation changed its properties.
constexpr int kAwakeDidApplyAnimationProperties = 16;
// The pending Start runs in the first of the frame-start, after-fixed-step and after-update
// passes, and is due at once.
constexpr int kDelayedStartMode = kRunStartupFrame | kRunFixedFrameRate | kRunDynamicFrameRate;
constexpr float kDelayedStartDelay = -10.0f;
// The render manager's "OnRenderObject" list; none until the camera module installs it.
List<Behaviour>* gRenderObjectList = nullptr;
ScriptBehaviour::ImageFilterFunctions gImageFilterFunctions;
// The GUI manager's behaviour list and its steps around OnGUI; none until the GUI installs them.
List<Behaviour>* gGUIBehaviourList = nullptr;
ScriptBehaviour::OnGUIHooks gOnGUIHooks;

bool IsBound(ScriptingObjectPtr instance)
{
    return instance != nullptr && GetScriptingObjectCachedPtr(instance) != nullptr;
}

bool IsScriptableObjectKind(int32_t kind)
{
    return kind == kScriptKindScriptableObject || kind == kScriptKindValidOther;
}
}

ScriptBehaviour::~ScriptBehaviour()
{
    ReleaseAudioCustomFilter();
    {
        // The loading thread reads the object map while it binds script objects.
        ObjectMapAutoLock lock;
        ReleaseScriptInstance();
        StopAllCoroutines();
    }
    delete m_GUIControlIDList;
    UnlinkListNodes();
    m_Coroutines.Clear();
}

bool ScriptBehaviour::ReleaseResources()
{
    UnlinkListNodes();
    ReleaseAudioCustomFilter();
    ReleaseScriptCache();
    Behaviour::ReleaseResources();
    return true;
}

bool ScriptBehaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

bool ScriptBehaviour::HasCamera() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->QueryComponentExactClassID(ClassIDs::kCamera) != nullptr;
}

int32_t ScriptBehaviour::GetExecutionOrder() const
{
    ScriptAsset* script = GetScriptAsset();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

bool ScriptBehaviour::CallSlot(int slot)
{
    ScriptingMethodHandle method = GetMethod(slot);
    if (method.IsEmpty())
        return false;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = GetInstance();
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.classContextForProfiler = GetScriptClass();
    invocation.Invoke();
    return true;
}

void ScriptBehaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->UpdateSupportedMessages();

    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }

    const bool active = IsGameObjectActive();
    if ((mode & kAwakeDidApplyAnimationProperties) != 0 && active)
    {
        CallSlot(kSlotOnDidApplyAnimationProperties);
        if (!IsBound(instance))
            return;
    }

    if (GetEnabled() && active)
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }

    const bool scriptableObject = IsScriptableObjectKind(GetScriptType());
    if (!m_DidAwake && (active || scriptableObject))
    {
        CallAwake();
        if (!IsBound(instance))
            return;
    }
    if (scriptableObject)
    {
        CallSlot(kSlotOnEnable);
        if (!IsBound(instance))
            return;
    }
    Behaviour::AwakeFromLoad(mode);
}

void ScriptBehaviour::CallAwake()
{
    m_DidAwake = true;
    ScriptingMethodHandle awake = GetMethod(kSlotAwake);
    if (awake.IsEmpty())
        return;
    ScriptingObjectPtr instance = GetInstance();
    // A behaviour whose Awake throws is switched off; it counts as awoken.
    if (!CallMethod(awake) && IsBound(instance))
        SetEnabled(false);
}

void ScriptBehaviour::AddToManager()
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;

    if (!GetMethod(kSlotCoroutineStart).IsEmpty() || !GetMethod(kSlotCoroutineMain).IsEmpty())
        CallDelayed(&ScriptBehaviour::DelayedStartCall, PPtr<Object>(this), kDelayedStartDelay, nullptr, 0.0f,
                    nullptr, kDelayedStartMode);

    AddToManagerLists();

    if (!m_DidAwake)
    {
        CallAwake();
        if (!IsBound(instance) || !GetEnabled())
            return;
    }

    if (!GetMethod(kSlotOnEnable).IsEmpty() && IsGameObjectActive())
    {
        CallSlot(kSlotOnEnable);
        if (!IsBound(instance) || !GetEnabled())
            return;
    }

    if (!GetMethod(kSlotOnRenderImage).IsEmpty() && HasCamera() && gImageFilterFunctions.add != nullptr)
    {
        const ScriptingMethodHandle method = GetMethod(kSlotOnRenderImage);
        const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
        const bool transformsToLDR = common.imageEffectTransformsToLDR != nullptr &&
                                     ScriptingMethodHasAttribute(method, common.imageEffectTransformsToLDR);
        const bool afterOpaque =
            common.imageEffectOpaque != nullptr && ScriptingMethodHasAttribute(method, common.imageEffectOpaque);
        gImageFilterFunctions.add(*GetGameObject()->QueryComponentExactClassID(ClassIDs::kCamera), this,
                                  &RenderImageFilter, transformsToLDR, afterOpaque);
    }

    SetAudioFilterBypass(false);
}

void ScriptBehaviour::AddToManagerLists()
{
    const int32_t executionOrder = GetExecutionOrder();
    if (!GetMethod(kSlotUpdate).IsEmpty())
        GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
    if (!GetMethod(kSlotFixedUpdate).IsEmpty())
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
    if (!GetMethod(kSlotLateUpdate).IsEmpty())
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    if (!GetMethod(kSlotOnRenderObject).IsEmpty() && gRenderObjectList != nullptr)
        gRenderObjectList->PushFront(m_RenderObjectNode);
    if (!GetMethod(kSlotOnGUI).IsEmpty() && gGUIBehaviourList != nullptr)
        gGUIBehaviourList->PushBack(m_GUINode);
}

void ScriptBehaviour::SetGUIBehaviourList(List<Behaviour>* list)
{
    gGUIBehaviourList = list;
}

void ScriptBehaviour::SetOnGUIHooks(const OnGUIHooks& hooks)
{
    gOnGUIHooks = hooks;
}

void ScriptBehaviour::SetRenderObjectList(List<Behaviour>* list)
{
    gRenderObjectList = list;
}

void ScriptBehaviour::SetImageFilterFunctions(const ImageFilterFunctions& functions)
{
    gImageFilterFunctions = functions;
}

const ScriptBehaviour::ImageFilterFunctions& ScriptBehaviour::GetImageFilterFunctions()
{
    return gImageFilterFunctions;
}

void ScriptBehaviour::UnlinkListNodes()
{
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
}

void ScriptBehaviour::RemoveFromManager()
{
    UnlinkListNodes();
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;

    if (!GetMethod(kSlotOnRenderImage).IsEmpty() && HasCamera() && gImageFilterFunctions.remove != nullptr)
        gImageFilterFunctions.remove(*GetGameObject()->QueryComponentExactClassID(ClassIDs::kCamera), this,
                                     &RenderImageFilter);

    if (IsBound(instance) && m_DidAwake && !GetMethod(kSlotOnDisable).IsEmpty())
        CallSlot(kSlotOnDisable);
    if (IsBound(instance) && m_DidAwake && !GetMethod(kSlotOnDisableInternal).IsEmpty())
        CallSlot(kSlotOnDisableInternal);
    if (!IsBound(instance))
        return;
    // A behaviour switched off before its Start does not start until it is switched on again.
    if (!GetMethod(kSlotCoroutineStart).IsEmpty() || !GetMethod(kSlotCoroutineMain).IsEmpty())
        CancelCallDelayed(GetInstanceID(), &ScriptBehaviour::DelayedStartCall, nullptr, nullptr);
    SetAudioFilterBypass(true);
}

void ScriptBehaviour::DelayedStartCall(Object* behaviour, void*)
{
    static_cast<ScriptBehaviour*>(behaviour)->EnsureStarted();
}

void ScriptBehaviour::EnsureStarted()
{
    if (m_DidStart)
        return;
    m_DidStart = true;
    ScriptingObjectPtr instance = GetInstance();
    ScriptingMethodHandle main = GetMethod(kSlotCoroutineMain);
    ScriptingMethodHandle start = GetMethod(kSlotCoroutineStart);
    if (!main.IsEmpty())
    {
        InvokeMethodOrCoroutineChecked(main, nullptr);
        if (!IsBound(instance))
            return;
    }
    if (!start.IsEmpty())
        InvokeMethodOrCoroutineChecked(start, nullptr);
}

void ScriptBehaviour::CallUpdateMethod(int slot)
{
    // Runs once per behaviour and frame: everything here reads the behaviour itself, its game
    // object and the script object, and nothing further away.
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;
    if (!m_DidStart)
        EnsureStarted();
    if (!IsBound(instance))
        return;
    ScriptingMethodHandle method = GetMethod(slot);
    if (method.IsEmpty())
        return;
    // A behaviour registered with the managers was registered on an active game object, and
    // any change of that activity unregisters it before it ends: the game object (a cache miss
    // per behaviour in the update walks) is read only outside that case.
    if ((!IsAddedToManager() || GameObject::IsAnyActivationChanging()) && !IsGameObjectActive())
        return;
    // Only enabled behaviours are in the managers' lists, so the enabled flag is not tested.
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = instance;
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
}

void ScriptBehaviour::Update()
{
    CallUpdateMethod(kSlotUpdate);
}

void ScriptBehaviour::FixedUpdate()
{
    CallUpdateMethod(kSlotFixedUpdate);
}

void ScriptBehaviour::LateUpdate()
{
    CallUpdateMethod(kSlotLateUpdate);
}

void ScriptBehaviour::CallOnRenderObject()
{
    CallUpdateMethod(kSlotOnRenderObject);
}

void ScriptBehaviour::RenderImageFilter(Behaviour* behaviour, Object* source, Object* destination)
{
    auto* self = static_cast<ScriptBehaviour*>(behaviour);
    ScriptingObjectPtr instance = self->GetInstance();
    if (instance == nullptr)
        return;
    self->EnsureStarted();
    if (!IsBound(instance))
        return;
    ScriptingMethodHandle method = self->GetMethod(kSlotOnRenderImage);
    if (method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.objectInstanceIDContextForException = self->GetInstanceID();
    invocation.arguments.AddObject(GetScriptingWrapper(source));
    invocation.arguments.AddObject(GetScriptingWrapper(destination));
    invocation.Invoke();
}

GUIControlIDList& ScriptBehaviour::GetGUIControlIDList()
{
    if (m_GUIControlIDList == nullptr)
        m_GUIControlIDList = new GUIControlIDList();
    return *m_GUIControlIDList;
}

bool ScriptBehaviour::CallOnGUI(int useGUILayout, int skinMode)
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr || GetMethod(kSlotOnGUI).IsEmpty())
        return false;
    const OnGUIHooks& hooks = gOnGUIHooks;
    if (hooks.begin == nullptr || hooks.end == nullptr || hooks.endAfterException == nullptr ||
        hooks.isEventUsed == nullptr)
        return false;
    EnsureStarted();
    if (!IsBound(instance))
        return false;
    const InstanceID instanceID = GetInstanceID();
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();

    hooks.begin(GetGUIControlIDList());
    ScriptingObjectPtr exception = nullptr;
    {
        ScriptingInvocation begin(common.beginGUI);
        begin.logException = false;
        begin.arguments.AddInt(skinMode);
        begin.arguments.AddInt(instanceID);
        begin.arguments.AddInt(useGUILayout);
        if (!begin.method.IsEmpty())
            begin.InvokeChecked(&exception);
    }
    if (exception == nullptr)
    {
        ScriptingInvocationNoArgs onGUI(GetMethod(kSlotOnGUI));
        onGUI.object = instance;
        onGUI.logException = false;
        onGUI.InvokeChecked(&exception);
    }
    if (exception == nullptr)
    {
        ScriptingInvocation end(common.endGUI);
        end.logException = false;
        end.arguments.AddInt(useGUILayout);
        if (!end.method.IsEmpty())
            end.InvokeChecked(&exception);
    }
    if (exception == nullptr)
    {
        hooks.end();
        return hooks.isEventUsed();
    }

    // The script side tells whether the exception only left the GUI (handled) or is a fault.
    bool handled = false;
    if (!common.endGUIFromException.IsEmpty())
    {
        ScriptingInvocation fromException(common.endGUIFromException);
        fromException.logException = false;
        fromException.arguments.AddObject(exception);
        ScriptingObjectPtr nested = nullptr;
        handled = fromException.InvokeBoolean(&nested) && nested == nullptr;
    }
    hooks.endAfterException();
    if (handled)
        return hooks.isEventUsed();
    LogScriptingException(exception, instanceID, nullptr);
    return false;
}

void ScriptBehaviour::Deactivate(DeactivateOperation operation)
{
    StopAllCoroutines();
    Behaviour::Deactivate(operation);
}

void ScriptBehaviour::WillDestroyComponent()
{
    if (m_IsDestroying)
    {
        LogError("DestroyImmediate should not be called on the same game object when destroying a ScriptBehaviour",
                 GetInstanceID());
        return;
    }
    m_IsDestroying = true;

    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr || !m_DidAwake)
        return;
    // A behaviour on a game object got its OnDisable when it left the managers.
    if (IsScriptableObjectKind(GetScriptType()))
    {
        CallSlot(kSlotOnDisable);
        if (!IsBound(instance))
            return;
        CallSlot(kSlotOnDisableInternal);
    }
    if (IsBound(instance))
        CallSlot(kSlotOnDestroy);
}

bool ScriptBehaviour::WillUnloadScriptInstance()
{
    ScriptingObjectPtr instance = GetInstance();
    if (FindObjectInMap(m_Script.GetInstanceID()) == nullptr || instance == nullptr ||
        !IsScriptableObjectKind(GetScriptType()))
        return true;
    CallSlot(kSlotOnDisable);
    if (IsBound(instance))
        CallSlot(kSlotOnDisableInternal);
    return IsBound(instance);
}

void ScriptBehaviour::SmartReset()
{
    Behaviour::SmartReset();
    if (GetInstance() != nullptr && !IsPlayModeActive())
        CallMethodByName("Reset");
}

void ScriptBehaviour::ResetAndAwake(Object& object)
{
    object.Reset();
    object.SmartReset();
    object.AwakeFromLoad(kAwakeInstantiated);
}

void ScriptBehaviour::ReleaseAudioCustomFilter()
{
    // The filter goes while the script's instance and methods still exist: its unit's release
    // waits for a block the mixer may be running through the script.
    if (m_AudioCustomFilter != nullptr && GetIAudio() != nullptr)
        GetIAudio()->DestroyAudioCustomFilter(m_AudioCustomFilter);
    m_AudioCustomFilter = nullptr;
}

AudioDSPUnit* ScriptBehaviour::GetAudioCustomFilterDSP()
{
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioCustomFilter == nullptr)
    {
        if (GetMethod(kSlotOnAudioFilterRead).IsEmpty() || !IsGameObjectActive())
            return nullptr;
        m_AudioCustomFilter = audio->CreateAudioCustomFilter(*this);
        // A filter made for a behaviour already at work runs at once; the others wait for
        // their enabling.
        AudioDSPUnit* unit = audio->GetFilterDSP(*m_AudioCustomFilter);
        if (unit != nullptr && IsAddedToManager())
            audio->SetFilterDSPBypass(unit, false);
    }
    return audio->GetOrCreateFilterDSP(*m_AudioCustomFilter);
}

AudioDSPUnit* ScriptBehaviour::GetExistingAudioFilterDSP()
{
    IAudio* audio = GetIAudio();
    return audio != nullptr && m_AudioCustomFilter != nullptr ? audio->GetFilterDSP(*m_AudioCustomFilter) : nullptr;
}

void ScriptBehaviour::SetAudioFilterBypass(bool bypass)
{
    if (AudioDSPUnit* unit = GetExistingAudioFilterDSP())
        GetIAudio()->SetFilterDSPBypass(unit, bypass);
}
