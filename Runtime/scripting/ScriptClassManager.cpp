#include "Runtime/scripting/ScriptClassManager.h"

#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingStackTrace.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr int32_t kScriptClassManagerVersion = 2;
constexpr const char* kGameCenterNamespace = "RevazErevav.SocialPlatforms.GameCenter";

// The assembly named in "Unable to find" messages: the core library for the System
// namespaces, the engine's assembly for the others.
const char* AssemblyNameOfNamespace(const char* nameSpace)
{
    const bool system = std::strcmp(nameSpace, "System") == 0 || std::strncmp(nameSpace, "System.", 7) == 0;
    return system ? kScriptingCoreLibraryName : kScriptingEngineAssemblyName;
}
}

ScriptClassManager::ScriptClassManager(MemLabel label, ObjectCreationMode mode) : ScriptingManager(label, mode) {}

ScriptClassManager::~ScriptClassManager()
{
    SetStackTraceHook(nullptr);
}

void ScriptClassManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// "m_Scripts" is a set of PPtr<ScriptAsset> (kept here as instance ids), then
// "m_AssemblyNames" a vector of strings.
template <class TransferFunction>
void ScriptClassManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kScriptClassManagerVersion);

    std::vector<PPtr<ScriptAsset>> scripts;
    if constexpr (!TransferFunction::IsReading())
    {
        Mutex_AutoLock lock(m_Mutex);
        for (int32_t instanceID : m_Scripts)
            scripts.emplace_back(instanceID);
    }
    transfer.TransferWithTypeString(scripts, "m_Scripts", "set");
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
    {
        // Rebuilt from what was read, or from the references as the remapper left them.
        Mutex_AutoLock lock(m_Mutex);
        m_Scripts.clear();
        for (const PPtr<ScriptAsset>& script : scripts)
            m_Scripts.insert(script.GetInstanceID());
    }

    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

IMPLEMENT_OBJECT_SERIALIZE(ScriptClassManager)

void ScriptClassManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    ScriptingManager::AwakeFromLoad(mode);
    LoadAssemblies();
    ResolveCommonClasses();
    RebuildClassIDToScriptingClass();
    SetStackTraceHook(&ScriptingStackTraceHook);
}

void ScriptClassManager::LoadAssemblies()
{
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    ScriptDomain* domain = ScriptRuntime::GetDomain();
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_AssemblyNames[i].empty())
            continue;
        if (ScriptAssembly* assembly = ScriptRuntime::OpenAssembly(domain, m_AssemblyNames[i].c_str()))
            m_Images[i] = ScriptRuntime::GetAssemblyImage(assembly);
    }
}

ScriptImage* ScriptClassManager::GetAssemblyImage(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Images.size()) ? m_Images[index] : nullptr;
}

int ScriptClassManager::GetAssemblyIndexOfImage(const ScriptImage* image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
        if (m_Images[i] == image)
            return static_cast<int>(i);
    return -1;
}

ScriptingClassPtr ScriptClassManager::GetRevazErevavClass(const char* name, bool optional) const
{
    ScriptImage* image = GetAssemblyImage(0);
    ScriptingClassPtr klass =
        image != nullptr ? ScriptRuntime::ClassFromName(image, kScriptingEngineNamespace, name) : nullptr;
    if (klass == nullptr && !optional)
        LogError(FormatString("Script class %s couldn't be found! This might lead to random crashes later on!", name));
    return klass;
}

void ScriptClassManager::ResolveCommonClasses()
{
    const char* engine = kScriptingEngineNamespace;
    auto lookUp = [this](const char* nameSpace, const char* name, bool logged) {
        ScriptingClassPtr klass = FindClass(nameSpace, name);
        if (klass == nullptr && logged)
            LogError(FormatString("Unable to find type [%s]%s.%s", AssemblyNameOfNamespace(nameSpace), nameSpace,
                                  name));
        return klass;
    };
    auto logged = [&](const char* name, const char* nameSpace = nullptr) {
        return lookUp(nameSpace != nullptr ? nameSpace : engine, name, true);
    };
    auto silent = [&](const char* name, const char* nameSpace = nullptr) {
        return lookUp(nameSpace != nullptr ? nameSpace : engine, name, false);
    };
    auto method = [this](const char* nameSpace, const char* className, const char* methodName, bool reported) {
        ScriptingClassPtr klass = FindClass(nameSpace, className);
        ScriptingMethodHandle found = klass != nullptr ? ScriptingFindMethod(klass, methodName, -1, 0)
                                                       : ScriptingMethodHandle{};
        if (found.IsEmpty() && reported)
            LogError(FormatString("Unable to find method %s in [%s]%s.%s", methodName,
                                  AssemblyNameOfNamespace(nameSpace), nameSpace, className));
        return found;
    };
    auto loggedMethod = [&](const char* className, const char* methodName, const char* nameSpace = nullptr) {
        return method(nameSpace != nullptr ? nameSpace : engine, className, methodName, true);
    };
    auto silentMethod = [&](const char* className, const char* methodName) {
        return method(engine, className, methodName, false);
    };

    CommonScriptingClasses& c = m_CommonClasses;
    c = CommonScriptingClasses{};

    c.scriptBehaviour = logged("ScriptBehaviour");
    c.component = logged("Component");
    c.scriptableObject = logged("ScriptableObject");
    c.vector2 = logged("Vector2");
    c.vector3 = logged("Vector3");
    c.vector4 = logged("Vector4");
    c.rect = logged("Rect");
    c.rectOffset = logged("RectOffset");
    c.quaternion = logged("Quaternion");
    c.matrix4x4 = logged("Matrix4x4");
    c.bounds = logged("Bounds");
    c.resolution = logged("Resolution");
    c.particle = logged("Particle");
    c.color = logged("Color");
    c.color32 = logged("Color32");
    c.raycastHit = silent("RaycastHit");
    c.raycastHit2D = silent("RaycastHit2D");
    c.animationState = silent("AnimationState");
    c.collider = silent("Collider");
    c.camera = logged("Camera");
    c.renderTexture = logged("RenderTexture");
    c.layerMask = logged("LayerMask");
    c.waitForSeconds = logged("WaitForSeconds");
    c.waitForFixedUpdate = logged("WaitForFixedUpdate");
    c.waitForEndOfFrame = logged("WaitForEndOfFrame");
    c.characterInfo = logged("CharacterInfo");

    c.fontInvokeTextureRebuilt = loggedMethod("Font", "InvokeTextureRebuilt_Internal");

    c.www = silent("WWW");
    c.mesh = silent("Mesh");
    c.coroutine = logged("Coroutine");
    c.collision = silent("Collision");
    c.contactPoint = silent("ContactPoint");
    c.controllerColliderHit = silent("ControllerColliderHit");
    c.collision2D = silent("Collision2D");
    c.contactPoint2D = silent("ContactPoint2D");
    c.revazErevavObject = logged("Object");
    c.event = logged("Event");
    c.serializeField = logged("SerializeField");

    c.serializePrivateVariables = GetRevazErevavClass("SerializePrivateVariables", false);
    c.hideInInspector = GetRevazErevavClass("HideInInspector", false);
    c.formerlySerializedAs = GetRevazErevavClass("FormerlySerializedAsAttribute", true);

    c.iSerializationCallbackReceiver = logged("ISerializationCallbackReceiver");
    c.onBeforeSerialize = loggedMethod("ISerializationCallbackReceiver", "OnBeforeSerialize");
    c.onAfterDeserialize = loggedMethod("ISerializationCallbackReceiver", "OnAfterDeserialize");

    c.rpc = silent("RPC");
    c.hostData = silent("HostData");
    c.bitStream = silent("BitStream");
    c.networkPlayer = silent("NetworkPlayer");
    c.networkViewID = silent("NetworkViewID");
    c.networkMessageInfo = silent("NetworkMessageInfo");
    c.guiStyle = logged("GUIStyle");
    c.textGenerator = logged("TextGenerator");
    c.animationCurve = logged("AnimationCurve");
    c.boneWeight = logged("BoneWeight");
    c.terrain = silent("Terrain");
    c.detailPrototype = silent("DetailPrototype");
    c.treePrototype = silent("TreePrototype");
    c.treeInstance = silent("TreeInstance");
    c.splatPrototype = silent("SplatPrototype");
    c.animationEvent = logged("AnimationEvent");
    c.assetBundleRequest = logged("AssetBundleRequest");
    c.resourceRequest = logged("ResourceRequest");
    c.asyncOperation = logged("AsyncOperation");
    c.assetBundleCreateRequest = logged("AssetBundleCreateRequest");
    c.cacheIndex = logged("CacheIndex");
    c.cachedFile = silent("CachedFile");
    c.keyframe = logged("Keyframe");
    c.eventSecondSlot = logged("Event");
    c.imageEffectOpaque = silent("ImageEffectOpaque");
    c.imageEffectTransformsToLDR = silent("ImageEffectTransformsToLDR");

    c.iEnumerator = logged("IEnumerator", "System.Collections");
    c.systemObject = logged("Object", "System");
    c.systemString = logged("String", "System");
    c.int32 = logged("Int32", "System");
    c.int64 = logged("Int64", "System");
    c.floatSingle = logged("Single", "System");
    c.floatDouble = logged("Double", "System");
    c.systemByte = logged("Byte", "System");
    c.intPtr = logged("IntPtr", "System");
    c.uInt16 = logged("UInt16", "System");
    c.uInt32 = logged("UInt32", "System");
    c.int16 = logged("Int16", "System");
    c.boolean = logged("Boolean", "System");
    c.multicastDelegate = logged("MulticastDelegate", "System");

    c.getRequiredComponents = loggedMethod("AttributeHelperEngine", "GetRequiredComponents");
    c.getParentTypeDisallowingMultipleInclusion =
        loggedMethod("AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion");
    c.invokeMember = loggedMethod("SetupCoroutine", "InvokeMember");
    c.invokeStatic = loggedMethod("SetupCoroutine", "InvokeStatic");
    c.checkIsEditorScript = loggedMethod("AttributeHelperEngine", "CheckIsEditorScript");
    c.extractStackTrace = loggedMethod("StackTraceUtility", "ExtractStackTrace");
    c.extractStringFromExceptionInternal = loggedMethod("StackTraceUtility", "ExtractStringFromExceptionInternal");
    c.postprocessStacktrace = loggedMethod("StackTraceUtility", "PostprocessStacktrace");
    c.enumeratorMoveNext = loggedMethod("IEnumerator", "MoveNext", "System.Collections");
    c.callLogCallback = loggedMethod("Application", "CallLogCallback");
    c.enumeratorGetCurrent = loggedMethod("IEnumerator", "get_Current", "System.Collections");
    c.disposableDispose = loggedMethod("IDisposable", "Dispose", "System");
    c.beginGUI = loggedMethod("GUIUtility", "BeginGUI");
    c.endGUI = loggedMethod("GUIUtility", "EndGUI");
    c.callWindowDelegate = loggedMethod("GUI", "CallWindowDelegate");
    c.makeMasterEventCurrent = loggedMethod("Event", "Internal_MakeMasterEventCurrent");
    c.doSendMouseEvents = loggedMethod("SendMouseEvents", "DoSendMouseEvents");
    c.setProjectFolder = loggedMethod("StackTraceUtility", "SetProjectFolder");

    c.systemEnum = logged("Enum", "System");
    if (c.floatSingle != nullptr)
        c.floatSingleArray = ScriptRuntime::ArrayClassOf(c.floatSingle, 1);

    c.gradient = logged("Gradient");
    c.gradientColorKey = logged("GradientColorKey");
    c.gradientAlphaKey = logged("GradientAlphaKey");
    c.proceduralPropertyDescription = silent("ProceduralPropertyDescription");
    c.animatorStateInfo = logged("AnimatorStateInfo");
    c.animatorTransitionInfo = logged("AnimatorTransitionInfo");
    c.animationInfo = logged("AnimationInfo");
    c.skeletonBone = logged("SkeletonBone");
    c.humanBone = logged("HumanBone");
    c.uiVertex = logged("UIVertex");
    c.uiCharInfo = logged("UICharInfo");
    c.uiLineInfo = logged("UILineInfo");

    c.gameCenterPlatform = logged("GameCenterPlatform", kGameCenterNamespace);
    c.gcAchievementData = logged("GcAchievementData", kGameCenterNamespace);
    c.gcAchievementDescriptionData = logged("GcAchievementDescriptionData", kGameCenterNamespace);
    c.gcScoreData = logged("GcScoreData", kGameCenterNamespace);
    c.gcUserProfileData = logged("GcUserProfileData", kGameCenterNamespace);

    c.webCamDevice = silent("WebCamDevice");
    c.display = logged("Display");
    c.recreateDisplayList = loggedMethod("Display", "RecreateDisplayList");
    c.fireDisplaysUpdated = loggedMethod("Display", "FireDisplaysUpdated");

    c.adBannerView = silent("ADBannerView");
    c.adInterstitialAd = silent("ADInterstitialAd");
    c.fireBannerWasClicked = silentMethod("ADBannerView", "FireBannerWasClicked");
    c.fireBannerWasLoaded = silentMethod("ADBannerView", "FireBannerWasLoaded");
    c.fireInterstitialWasLoaded = silentMethod("ADInterstitialAd", "FireInterstitialWasLoaded");
    c.localNotification = silent("LocalNotification");
    c.remoteNotification = silent("RemoteNotification");
}
