// ScriptBehaviour (class 114): the component that carries a script. Binds one script class
// (through its ScriptAsset and the shared method cache) and one script object, and turns the
// engine's events into calls of the script's methods: the life cycle, the per-frame calls,
// engine messages, delayed calls by name and coroutines. Uses Behaviour and its managers, the
// delayed-call manager, ScriptAssetCache, ScriptInvocation and ScriptingWrapper.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptingGlue.h"

class ScriptAsset;
class ScriptAssetCache;
struct Coroutine;
struct MessageData;
struct ScriptingMessageArgument;
struct GUIControlIDList;
// Services of modules this player does not have yet; the behaviour keeps their slots.
class AudioCustomFilter;
struct AudioDSPUnit;

using CoroutineList = List<Coroutine>;

class ScriptBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(ScriptBehaviour, Behaviour, 114, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ScriptBehaviour(MemLabel label, ObjectCreationMode mode);
    // Under the object-map lock: unbinds the script object and stops the coroutines.
    ~ScriptBehaviour() override;
    // Registers the class, the message handler and the renamed fields.
    static void RegisterClassCallbacks();

    // Object.
    bool ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Calls the script's "Reset" outside play mode only, so never in the player.
    void SmartReset() override;
    // The game object's name, or m_Name without one.
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool HasPerInstanceTypeTree() const override { return true; }

    // Component.
    uint32_t GetSupportedMessages() override;
    void WillDestroyComponent() override;
    void Deactivate(DeactivateOperation operation) override;

    // Behaviour.
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Added after Behaviour's operations. The script's OnGUI between GUIUtility's BeginGUI and
    // EndGUI, inside the GUI's clip and state steps; returns whether the current event was used.
    // An exception is offered to GUIUtility.EndGUIFromException and logged unless it handles it.
    virtual bool CallOnGUI(int useGUILayout, int skinMode);
    // The immediate-mode GUI's steps around OnGUI, which the GUI installs with its manager.
    struct OnGUIHooks
    {
        // The clip stack's and the GUI state's start of a call with the behaviour's id list.
        void (*begin)(GUIControlIDList& idList) = nullptr;
        // Their end after the call.
        void (*end)() = nullptr;
        // After a script exception: the clip stack emptied, the GUI state's end.
        void (*endAfterException)() = nullptr;
        bool (*isEventUsed)() = nullptr;
    };
    static void SetOnGUIHooks(const OnGUIHooks& hooks);
    // The GUI manager's list of behaviours with OnGUI, which the GUI installs (null: none);
    // a behaviour joins it at the end while it is added to its managers.
    static void SetGUIBehaviourList(List<Behaviour>* list);

    // Called by the render loop for each behaviour of its render-object list.
    void CallOnRenderObject();
    // The render manager's "OnRenderObject" list, installed with the manager (null: none).
    static void SetRenderObjectList(List<Behaviour>* list);
    // The camera's image filters, which the camera module installs: a behaviour with
    // "OnRenderImage" on a game object with a Camera adds RenderImageFilter while it is
    // added to its managers.
    using ImageFilterCallback = void (*)(Behaviour* behaviour, Object* source, Object* destination);
    struct ImageFilterFunctions
    {
        void (*add)(Component& camera, Behaviour* behaviour, ImageFilterCallback callback, bool transformsToLDR,
                    bool afterOpaque) = nullptr;
        void (*remove)(Component& camera, Behaviour* behaviour, ImageFilterCallback callback) = nullptr;
    };
    static void SetImageFilterFunctions(const ImageFilterFunctions& functions);
    static const ImageFilterFunctions& GetImageFilterFunctions();
    // The camera's image-effect callback: the script's OnRenderImage with both textures.
    static void RenderImageFilter(Behaviour* behaviour, Object* source, Object* destination);

    // Script binding. An existing script object, when given, is bound instead of a new one.
    void SetScript(InstanceID scriptID, ScriptingObjectPtr existingInstance = nullptr);
    void SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance = nullptr);
    // For a scriptable object made by script code or a copied behaviour: by the class's
    // script asset when there is a usable one, else by the class alone.
    void CreateForScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance = nullptr);
    // Cloning: the source's script asset when it is live, else its bound class.
    void CopyScriptFrom(ScriptBehaviour& source);
    void CheckScriptMissing();

    // Queries.
    ScriptingObjectPtr GetInstance() const { return GetCachedScriptingObject(); }
    // The script object exists and is still linked to this behaviour.
    bool IsInstanceBound() const;
    ScriptingClassPtr GetScriptClass() const;
    // The cache's ScriptClassKind; -1 without a cache.
    int32_t GetScriptType() const;
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    InstanceID GetScriptInstanceID() const { return m_Script.GetInstanceID(); }
    // The script asset's execution order; 0 without a live script.
    int32_t GetExecutionOrder() const;
    ScriptAsset* GetScriptAsset() const;
    ScriptAssetCache* GetScriptCache() const { return m_ScriptCache; }
    // The method in a message slot (ScriptMessageSlot, or 21 + engine message id); empty
    // without a cache.
    ScriptingMethodHandle GetMethod(int slot) const
    {
        return m_Methods != nullptr && slot >= 0 && slot < m_MethodCount ? m_Methods[slot] : ScriptingMethodHandle{};
    }
    // The control ids of the behaviour's GUI code, made on first use and kept with it.
    GUIControlIDList& GetGUIControlIDList();
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    bool IsDestroying() const { return m_IsDestroying; }
    bool DidAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }

    // Engine messages, through the generic handler registered for class 114.
    void HandleMessage(int messageID, MessageData& data);
    bool CanHandleMessage(int messageID) const;

    // Delayed calls by name. InvokeDelayed raises DarevException into the calling script for
    // a repeat rate that is neither 0 nor above 0.00001.
    void InvokeDelayed(const char* name, float delay, float repeatRate);
    void CancelInvoke(const char* name);
    static void InvokeByNameCallback(Object* behaviour, void* name);
    static void DelayedStartCall(Object* behaviour, void* userData);

    // Before the unused-asset collection unloads the behaviour; whether it is still bound.
    bool WillUnloadScriptInstance();

    // Audio filter, through the audio module (none without it): the unit, made with the filter
    // the first time when the script defines "OnAudioFilterRead" and the game object is active;
    // or only a unit already made.
    AudioDSPUnit* GetAudioCustomFilterDSP();
    AudioDSPUnit* GetExistingAudioFilterDSP();
    void SetAudioFilterBypass(bool bypass);
    void ReleaseAudioCustomFilter();

    // Reset, SmartReset, then awake as instantiated: for a scriptable object made by script.
    static void ResetAndAwake(Object& object);
    // Whether the engine is running this script object's constructor on this thread after
    // binding it: its link reads as cleared until the constructor returns.
    static bool IsConstructingBoundInstance(ScriptingObjectPtr instance);
    // The classes a script class declares it requires, as System.Type objects, or null.
    static ScriptArray* GetRequiredComponents(ScriptingClassPtr klass);

    // Calling the script's methods.
    // Parameterless methods only (others are silently not called); false only when it threw.
    bool CallMethod(ScriptingMethodHandle method);
    // A parameterless method of that name, static or instance, bases included; false when none.
    bool CallMethodByName(const char* name);
    ScriptingMethodHandle FindInstanceMethod(const char* name) const;
    // At most one argument, prepared for the method (ScriptingPrepareMessageArgument), the count
    // errors logged against this behaviour; exceptions captured.
    ScriptingObjectPtr InvokeMethodWithArgument(ScriptingMethodHandle method, ScriptingObjectPtr argument,
                                                const ScriptingMessageArgument& prepared,
                                                ScriptingObjectPtr* exception);
    // Logs an exception once; a returned enumerator becomes a coroutine.
    Coroutine* InvokeMethodOrCoroutineChecked(ScriptingMethodHandle method, ScriptingObjectPtr argument);
    Coroutine* InvokeMethodOrCoroutineChecked(ScriptingMethodHandle method, ScriptingObjectPtr argument,
                                              const ScriptingMessageArgument& prepared);

    // Coroutines (defined with the coroutine records).
    Coroutine* CreateCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodHandle creatingMethod);
    ScriptingObjectPtr StartCoroutineFromEnumerator(ScriptingObjectPtr enumerator);
    Coroutine* StartCoroutineByName(const char* name, ScriptingObjectPtr argument);
    ScriptingObjectPtr StartCoroutineByNameForScript(const char* name, ScriptingObjectPtr argument);
    void StopCoroutineByName(const char* name);
    void StopCoroutineByEnumerator(ScriptingObjectPtr enumerator);
    void StopCoroutineByRecord(Coroutine* coroutine);
    void StopAllCoroutines();
    // When the method is declared to return System.Collections.IEnumerator, starts a
    // coroutine from the result; otherwise null.
    Coroutine* StartCoroutineIfEnumerator(ScriptingMethodHandle method, ScriptingObjectPtr result);
    // New records go right after the head; stopping walks from the oldest (the head's previous).
    CoroutineList& GetCoroutineList() { return m_Coroutines; }

    // The life-cycle steps, public for the scripting bridge's own callers.
    void CallAwake();
    void EnsureStarted();

private:
    void RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance, ScriptAsset* script);
    void ReleaseScriptInstance();
    void ReleaseScriptCache();
    void AddToManagerLists();
    void UnlinkListNodes();
    void CallUpdateMethod(int slot);
    // Calls a slot's parameterless method, logged with this behaviour's instance id; whether
    // the slot was filled.
    bool CallSlot(int slot);
    bool IsGameObjectActive() const;
    // The game object has a Camera (exact class), which takes image effects.
    bool HasCamera() const;

    PPtr<ScriptAsset> m_Script;
    std::string m_Name;
    ScriptAssetCache* m_ScriptCache = nullptr;
    const ScriptingMethodHandle* m_Methods = nullptr;
    int m_MethodCount = 0;
    CoroutineList m_Coroutines;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    ListNode<Behaviour> m_GUINode;
    ListNode<Behaviour> m_RenderObjectNode;
    GUIControlIDList* m_GUIControlIDList = nullptr;
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
    AudioCustomFilter* m_AudioCustomFilter = nullptr;
};

// The ScriptBehaviour of an object, or none.
inline ScriptBehaviour* DynamicCastScriptBehaviour(Object* object)
{
    return object != nullptr && object->IsDerivedFromClass(ScriptBehaviour::kClassID)
               ? static_cast<ScriptBehaviour*>(object)
               : nullptr;
}
