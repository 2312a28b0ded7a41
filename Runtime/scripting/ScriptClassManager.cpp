/*
 * Loads the script assemblies a project names and fills the table of engine and system classes and
 * methods that native code calls by handle. Transfer reads or writes the script references and
 * assembly names; AwakeFromLoad then turns the names into images and the images into common
 * classes, in that order. m_Images runs parallel to m_AssemblyNames, and index 0 is the engine's
 * own assembly. The lookups are data: a static table pairs each script name with the member of
 * CommonScriptingClasses that receives it, and one loop resolves them. A lookup that fails leaves
 * its slot null or empty and the loading goes on.
 */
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
// Handed to the transfer after the base class's data and before this class's own two fields.
constexpr int32_t kScriptClassManagerVersion = 2;
// Not a System namespace, so a class missing from it is reported under the engine's assembly.
constexpr const char* kGameCenterNamespace = "RevazErevav.SocialPlatforms.GameCenter";

// The assembly named in "Unable to find" messages: the core library for the System
// namespaces, the engine's assembly for the others.
const char* AssemblyNameOfNamespace(const char* nameSpace)
{
    // The dot belongs to the prefix. "System.Collections" matches on its first seven characters,
    // while a name such as "SystemX" passes neither test and counts as an engine namespace.
    const bool system = std::strcmp(nameSpace, "System") == 0 || std::strncmp(nameSpace, "System.", 7) == 0;
    return system ? kScriptingCoreLibraryName : kScriptingEngineAssemblyName;
}

// How ResolveCommonClasses finds one class or method of the engine's scripts, and whether a
// missing one is logged: classes of subsystems a build may leave out stay null quietly.
enum class CommonLookupKind : uint8_t
{
    // Found through FindClass in the row's namespace, with an error when the result is null.
    kLoggedClass,
    // The same lookup as the logged kind; only the message is left out, so code that uses such a
    // slot has to expect null.
    kSilentClass,
    // Through GetRevazErevavClass, with its own message unless optional.
    kEngineClass,
    // Becomes the optional argument of GetRevazErevavClass, which silences the message but still
    // returns null on a miss.
    kOptionalEngineClass,
    // Finds the class first and then the method in it. A missing class and a missing method both
    // end as an empty handle and give the same message.
    kLoggedMethod,
    kSilentMethod,
};

// One row of the lookup table. The pointers to members name a destination without needing an
// object, so the table can be static and ResolveCommonClasses can apply it to its own
// m_CommonClasses. A row sets one of the two slots and leaves the other null; build rows with the
// helpers below, which keep kind and slot in agreement.
struct CommonLookupEntry
{
    // Decides which slot is written through. A method kind on a row with only a class slot would
    // write through a null pointer to member, which is undefined behaviour.
    CommonLookupKind kind;
    // The slot the result goes to: a class for the class kinds, a method for the others.
    ScriptingClassPtr CommonScriptingClasses::*classSlot;
    ScriptingMethodHandle CommonScriptingClasses::*methodSlot;
    // The class to store for the class kinds, or the class to search for the method kinds.
    const char* className;
    // Null for the class kinds, which don't read it.
    const char* methodName;
    // Null for the engine's own namespace.
    const char* nameSpace;
};

// Pass a namespace only for a class outside the engine's; the null default is replaced when the
// table is resolved, not here.
constexpr CommonLookupEntry LoggedCommonClass(ScriptingClassPtr CommonScriptingClasses::*slot, const char* name,
                                              const char* nameSpace = nullptr)
{
    return {CommonLookupKind::kLoggedClass, slot, nullptr, name, nullptr, nameSpace};
}

// Has no namespace parameter, so a silent class is looked up in the engine's namespace.
constexpr CommonLookupEntry SilentCommonClass(ScriptingClassPtr CommonScriptingClasses::*slot, const char* name)
{
    return {CommonLookupKind::kSilentClass, slot, nullptr, name, nullptr, nullptr};
}

// The namespace stays null because GetRevazErevavClass uses the engine's namespace by itself and
// searches image 0 alone.
constexpr CommonLookupEntry EngineCommonClass(ScriptingClassPtr CommonScriptingClasses::*slot, const char* name,
                                              bool optional)
{
    return {optional ? CommonLookupKind::kOptionalEngineClass : CommonLookupKind::kEngineClass, slot, nullptr, name,
            nullptr, nullptr};
}

// The class is given by name and looked up afresh for the row, so a method row doesn't depend on
// an earlier row having stored that class. GUIUtility, for instance, has method rows but no class
// row.
constexpr CommonLookupEntry LoggedCommonMethod(ScriptingMethodHandle CommonScriptingClasses::*slot,
                                               const char* className, const char* methodName,
                                               const char* nameSpace = nullptr)
{
    return {CommonLookupKind::kLoggedMethod, nullptr, slot, className, methodName, nameSpace};
}

// For methods of classes that may be absent, such as those of ADBannerView, whose class row is
// silent too.
constexpr CommonLookupEntry SilentCommonMethod(ScriptingMethodHandle CommonScriptingClasses::*slot,
                                               const char* className, const char* methodName)
{
    return {CommonLookupKind::kSilentMethod, nullptr, slot, className, methodName, nullptr};
}

// In the order the lookups run, which is the order of their messages.
const CommonLookupEntry kCommonLookups[] = {
    LoggedCommonClass(&CommonScriptingClasses::scriptBehaviour, "ScriptBehaviour"),
    LoggedCommonClass(&CommonScriptingClasses::component, "Component"),
    LoggedCommonClass(&CommonScriptingClasses::scriptableObject, "ScriptableObject"),
    LoggedCommonClass(&CommonScriptingClasses::vector2, "Vector2"),
    LoggedCommonClass(&CommonScriptingClasses::vector3, "Vector3"),
    LoggedCommonClass(&CommonScriptingClasses::vector4, "Vector4"),
    LoggedCommonClass(&CommonScriptingClasses::rect, "Rect"),
    LoggedCommonClass(&CommonScriptingClasses::rectOffset, "RectOffset"),
    LoggedCommonClass(&CommonScriptingClasses::quaternion, "Quaternion"),
    LoggedCommonClass(&CommonScriptingClasses::matrix4x4, "Matrix4x4"),
    LoggedCommonClass(&CommonScriptingClasses::bounds, "Bounds"),
    LoggedCommonClass(&CommonScriptingClasses::resolution, "Resolution"),
    LoggedCommonClass(&CommonScriptingClasses::particle, "Particle"),
    LoggedCommonClass(&CommonScriptingClasses::color, "Color"),
    LoggedCommonClass(&CommonScriptingClasses::color32, "Color32"),
    SilentCommonClass(&CommonScriptingClasses::raycastHit, "RaycastHit"),
    SilentCommonClass(&CommonScriptingClasses::raycastHit2D, "RaycastHit2D"),
    SilentCommonClass(&CommonScriptingClasses::animationState, "AnimationState"),
    SilentCommonClass(&CommonScriptingClasses::collider, "Collider"),
    LoggedCommonClass(&CommonScriptingClasses::camera, "Camera"),
    LoggedCommonClass(&CommonScriptingClasses::renderTexture, "RenderTexture"),
    LoggedCommonClass(&CommonScriptingClasses::layerMask, "LayerMask"),
    LoggedCommonClass(&CommonScriptingClasses::waitForSeconds, "WaitForSeconds"),
    LoggedCommonClass(&CommonScriptingClasses::waitForFixedUpdate, "WaitForFixedUpdate"),
    LoggedCommonClass(&CommonScriptingClasses::waitForEndOfFrame, "WaitForEndOfFrame"),
    LoggedCommonClass(&CommonScriptingClasses::characterInfo, "CharacterInfo"),
    LoggedCommonMethod(&CommonScriptingClasses::fontInvokeTextureRebuilt, "Font", "InvokeTextureRebuilt_Internal"),
    SilentCommonClass(&CommonScriptingClasses::www, "WWW"),
    SilentCommonClass(&CommonScriptingClasses::mesh, "Mesh"),
    LoggedCommonClass(&CommonScriptingClasses::coroutine, "Coroutine"),
    SilentCommonClass(&CommonScriptingClasses::collision, "Collision"),
    SilentCommonClass(&CommonScriptingClasses::contactPoint, "ContactPoint"),
    SilentCommonClass(&CommonScriptingClasses::controllerColliderHit, "ControllerColliderHit"),
    SilentCommonClass(&CommonScriptingClasses::collision2D, "Collision2D"),
    SilentCommonClass(&CommonScriptingClasses::contactPoint2D, "ContactPoint2D"),
    LoggedCommonClass(&CommonScriptingClasses::revazErevavObject, "Object"),
    LoggedCommonClass(&CommonScriptingClasses::event, "Event"),
    LoggedCommonClass(&CommonScriptingClasses::serializeField, "SerializeField"),
    EngineCommonClass(&CommonScriptingClasses::serializePrivateVariables, "SerializePrivateVariables", false),
    EngineCommonClass(&CommonScriptingClasses::hideInInspector, "HideInInspector", false),
    EngineCommonClass(&CommonScriptingClasses::formerlySerializedAs, "FormerlySerializedAsAttribute", true),
    LoggedCommonClass(&CommonScriptingClasses::iSerializationCallbackReceiver, "ISerializationCallbackReceiver"),
    LoggedCommonMethod(&CommonScriptingClasses::onBeforeSerialize,
                       "ISerializationCallbackReceiver", "OnBeforeSerialize"),
    LoggedCommonMethod(&CommonScriptingClasses::onAfterDeserialize,
                       "ISerializationCallbackReceiver", "OnAfterDeserialize"),
    SilentCommonClass(&CommonScriptingClasses::rpc, "RPC"),
    SilentCommonClass(&CommonScriptingClasses::hostData, "HostData"),
    SilentCommonClass(&CommonScriptingClasses::bitStream, "BitStream"),
    SilentCommonClass(&CommonScriptingClasses::networkPlayer, "NetworkPlayer"),
    SilentCommonClass(&CommonScriptingClasses::networkViewID, "NetworkViewID"),
    SilentCommonClass(&CommonScriptingClasses::networkMessageInfo, "NetworkMessageInfo"),
    LoggedCommonClass(&CommonScriptingClasses::guiStyle, "GUIStyle"),
    LoggedCommonClass(&CommonScriptingClasses::textGenerator, "TextGenerator"),
    LoggedCommonClass(&CommonScriptingClasses::animationCurve, "AnimationCurve"),
    LoggedCommonClass(&CommonScriptingClasses::boneWeight, "BoneWeight"),
    SilentCommonClass(&CommonScriptingClasses::terrain, "Terrain"),
    SilentCommonClass(&CommonScriptingClasses::detailPrototype, "DetailPrototype"),
    SilentCommonClass(&CommonScriptingClasses::treePrototype, "TreePrototype"),
    SilentCommonClass(&CommonScriptingClasses::treeInstance, "TreeInstance"),
    SilentCommonClass(&CommonScriptingClasses::splatPrototype, "SplatPrototype"),
    LoggedCommonClass(&CommonScriptingClasses::animationEvent, "AnimationEvent"),
    LoggedCommonClass(&CommonScriptingClasses::assetBundleRequest, "AssetBundleRequest"),
    LoggedCommonClass(&CommonScriptingClasses::resourceRequest, "ResourceRequest"),
    LoggedCommonClass(&CommonScriptingClasses::asyncOperation, "AsyncOperation"),
    LoggedCommonClass(&CommonScriptingClasses::assetBundleCreateRequest, "AssetBundleCreateRequest"),
    LoggedCommonClass(&CommonScriptingClasses::cacheIndex, "CacheIndex"),
    SilentCommonClass(&CommonScriptingClasses::cachedFile, "CachedFile"),
    LoggedCommonClass(&CommonScriptingClasses::keyframe, "Keyframe"),
    LoggedCommonClass(&CommonScriptingClasses::eventSecondSlot, "Event"),
    SilentCommonClass(&CommonScriptingClasses::imageEffectOpaque, "ImageEffectOpaque"),
    SilentCommonClass(&CommonScriptingClasses::imageEffectTransformsToLDR, "ImageEffectTransformsToLDR"),
    LoggedCommonClass(&CommonScriptingClasses::iEnumerator, "IEnumerator", "System.Collections"),
    LoggedCommonClass(&CommonScriptingClasses::systemObject, "Object", "System"),
    LoggedCommonClass(&CommonScriptingClasses::systemString, "String", "System"),
    LoggedCommonClass(&CommonScriptingClasses::int32, "Int32", "System"),
    LoggedCommonClass(&CommonScriptingClasses::int64, "Int64", "System"),
    LoggedCommonClass(&CommonScriptingClasses::floatSingle, "Single", "System"),
    LoggedCommonClass(&CommonScriptingClasses::floatDouble, "Double", "System"),
    LoggedCommonClass(&CommonScriptingClasses::systemByte, "Byte", "System"),
    LoggedCommonClass(&CommonScriptingClasses::intPtr, "IntPtr", "System"),
    LoggedCommonClass(&CommonScriptingClasses::uInt16, "UInt16", "System"),
    LoggedCommonClass(&CommonScriptingClasses::uInt32, "UInt32", "System"),
    LoggedCommonClass(&CommonScriptingClasses::int16, "Int16", "System"),
    LoggedCommonClass(&CommonScriptingClasses::boolean, "Boolean", "System"),
    LoggedCommonClass(&CommonScriptingClasses::multicastDelegate, "MulticastDelegate", "System"),
    LoggedCommonMethod(&CommonScriptingClasses::getRequiredComponents,
                       "AttributeHelperEngine", "GetRequiredComponents"),
    LoggedCommonMethod(&CommonScriptingClasses::getParentTypeDisallowingMultipleInclusion,
                       "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion"),
    LoggedCommonMethod(&CommonScriptingClasses::invokeMember, "SetupCoroutine", "InvokeMember"),
    LoggedCommonMethod(&CommonScriptingClasses::invokeStatic, "SetupCoroutine", "InvokeStatic"),
    LoggedCommonMethod(&CommonScriptingClasses::checkIsEditorScript, "AttributeHelperEngine", "CheckIsEditorScript"),
    LoggedCommonMethod(&CommonScriptingClasses::extractStackTrace, "StackTraceUtility", "ExtractStackTrace"),
    LoggedCommonMethod(&CommonScriptingClasses::extractStringFromExceptionInternal,
                       "StackTraceUtility", "ExtractStringFromExceptionInternal"),
    LoggedCommonMethod(&CommonScriptingClasses::postprocessStacktrace, "StackTraceUtility", "PostprocessStacktrace"),
    LoggedCommonMethod(&CommonScriptingClasses::enumeratorMoveNext, "IEnumerator", "MoveNext", "System.Collections"),
    LoggedCommonMethod(&CommonScriptingClasses::callLogCallback, "Application", "CallLogCallback"),
    LoggedCommonMethod(&CommonScriptingClasses::enumeratorGetCurrent,
                       "IEnumerator", "get_Current", "System.Collections"),
    LoggedCommonMethod(&CommonScriptingClasses::disposableDispose, "IDisposable", "Dispose", "System"),
    LoggedCommonMethod(&CommonScriptingClasses::beginGUI, "GUIUtility", "BeginGUI"),
    LoggedCommonMethod(&CommonScriptingClasses::endGUI, "GUIUtility", "EndGUI"),
    LoggedCommonMethod(&CommonScriptingClasses::endGUIFromException, "GUIUtility", "EndGUIFromException"),
    LoggedCommonMethod(&CommonScriptingClasses::callWindowDelegate, "GUI", "CallWindowDelegate"),
    LoggedCommonMethod(&CommonScriptingClasses::makeMasterEventCurrent, "Event", "Internal_MakeMasterEventCurrent"),
    LoggedCommonMethod(&CommonScriptingClasses::doSendMouseEvents, "SendMouseEvents", "DoSendMouseEvents"),
    LoggedCommonMethod(&CommonScriptingClasses::setProjectFolder, "StackTraceUtility", "SetProjectFolder"),
    LoggedCommonClass(&CommonScriptingClasses::systemEnum, "Enum", "System"),
    LoggedCommonClass(&CommonScriptingClasses::gradient, "Gradient"),
    LoggedCommonClass(&CommonScriptingClasses::gradientColorKey, "GradientColorKey"),
    LoggedCommonClass(&CommonScriptingClasses::gradientAlphaKey, "GradientAlphaKey"),
    SilentCommonClass(&CommonScriptingClasses::proceduralPropertyDescription, "ProceduralPropertyDescription"),
    LoggedCommonClass(&CommonScriptingClasses::animatorStateInfo, "AnimatorStateInfo"),
    LoggedCommonClass(&CommonScriptingClasses::animatorTransitionInfo, "AnimatorTransitionInfo"),
    LoggedCommonClass(&CommonScriptingClasses::animationInfo, "AnimationInfo"),
    LoggedCommonClass(&CommonScriptingClasses::skeletonBone, "SkeletonBone"),
    LoggedCommonClass(&CommonScriptingClasses::humanBone, "HumanBone"),
    LoggedCommonClass(&CommonScriptingClasses::uiVertex, "UIVertex"),
    LoggedCommonClass(&CommonScriptingClasses::uiCharInfo, "UICharInfo"),
    LoggedCommonClass(&CommonScriptingClasses::uiLineInfo, "UILineInfo"),
    LoggedCommonClass(&CommonScriptingClasses::gameCenterPlatform, "GameCenterPlatform", kGameCenterNamespace),
    LoggedCommonClass(&CommonScriptingClasses::gcAchievementData, "GcAchievementData", kGameCenterNamespace),
    LoggedCommonClass(&CommonScriptingClasses::gcAchievementDescriptionData,
                      "GcAchievementDescriptionData", kGameCenterNamespace),
    LoggedCommonClass(&CommonScriptingClasses::gcScoreData, "GcScoreData", kGameCenterNamespace),
    LoggedCommonClass(&CommonScriptingClasses::gcUserProfileData, "GcUserProfileData", kGameCenterNamespace),
    SilentCommonClass(&CommonScriptingClasses::webCamDevice, "WebCamDevice"),
    LoggedCommonClass(&CommonScriptingClasses::display, "Display"),
    LoggedCommonMethod(&CommonScriptingClasses::recreateDisplayList, "Display", "RecreateDisplayList"),
    LoggedCommonMethod(&CommonScriptingClasses::fireDisplaysUpdated, "Display", "FireDisplaysUpdated"),
    SilentCommonClass(&CommonScriptingClasses::adBannerView, "ADBannerView"),
    SilentCommonClass(&CommonScriptingClasses::adInterstitialAd, "ADInterstitialAd"),
    SilentCommonMethod(&CommonScriptingClasses::fireBannerWasClicked, "ADBannerView", "FireBannerWasClicked"),
    SilentCommonMethod(&CommonScriptingClasses::fireBannerWasLoaded, "ADBannerView", "FireBannerWasLoaded"),
    SilentCommonMethod(&CommonScriptingClasses::fireInterstitialWasLoaded,
                       "ADInterstitialAd", "FireInterstitialWasLoaded"),
    SilentCommonClass(&CommonScriptingClasses::localNotification, "LocalNotification"),
    SilentCommonClass(&CommonScriptingClasses::remoteNotification, "RemoteNotification"),
};
}

// No images exist until LoadAssemblies has run, so the assembly count is 0 and the common classes
// are unresolved on a new manager.
ScriptClassManager::ScriptClassManager(MemLabel label, ObjectCreationMode mode) : ScriptingManager(label, mode) {}

ScriptClassManager::~ScriptClassManager()
{
    // Undoes the last step of AwakeFromLoad, so the hook doesn't outlive the manager whose loading
    // installed it.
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
    // The base class goes first. The order of the calls in this function is the order of the data,
    // so moving one changes the layout for reading and writing alike.
    Super::Transfer(transfer);
    transfer.SetVersion(kScriptClassManagerVersion);

    // A temporary list of PPtrs stands between the data and m_Scripts, because the transfer has to
    // see object references where the member holds bare integers.
    std::vector<PPtr<ScriptAsset>> scripts;
    // Reading skips this step, since the list is about to be filled from the data.
    if constexpr (!TransferFunction::IsReading())
    {
        // The lock lasts only for the copy. The transfer below works on the local list and runs
        // without holding the mutex.
        Mutex_AutoLock lock(m_Mutex);
        for (int32_t instanceID : m_Scripts)
            scripts.emplace_back(instanceID);
    }
    // The container passed here is a vector, so the type string is what makes the data describe
    // itself as a set.
    transfer.TransferWithTypeString(scripts, "m_Scripts", "set");
    // Remapping is tested beside reading because it changes the references too, even where the
    // transfer doesn't count as reading. A plain write skips this block and leaves m_Scripts as it
    // was.
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
    {
        // Rebuilt from what was read, or from the references as the remapper left them.
        Mutex_AutoLock lock(m_Mutex);
        // Without the clear, old ids would stay beside the new ones: a set holding 5 whose
        // reference was remapped to 9 would end up with both 5 and 9.
        m_Scripts.clear();
        for (const PPtr<ScriptAsset>& script : scripts)
            m_Scripts.insert(script.GetInstanceID());
    }

    // Reading new names doesn't touch m_Images. The two agree again only after LoadAssemblies,
    // which AwakeFromLoad calls.
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

IMPLEMENT_OBJECT_SERIALIZE(ScriptClassManager)

void ScriptClassManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The base class wakes first, before this class loads anything.
    ScriptingManager::AwakeFromLoad(mode);
    // Has to precede the class lookups: GetRevazErevavClass takes image 0 from m_Images and would
    // find nothing while that list is empty.
    LoadAssemblies();
    // Replaces all the common classes, so handles from an earlier awakening are not carried over.
    ResolveCommonClasses();
    RebuildClassIDToScriptingClass();
    // Installed last. On a first awakening, errors logged by the steps above therefore come before
    // the hook is in place.
    SetStackTraceHook(&ScriptingStackTraceHook);
}

// Fills m_Images so that element i belongs to name i. An empty name, or an assembly that can't be
// opened, keeps its slot as null, so later indices don't shift: for the names "A.dll", "" and
// "C.dll" there are three slots, slot 1 is null and C.dll stays at 2. Nothing is logged here; a
// missing engine assembly shows up later as errors from the class lookups.
void ScriptClassManager::LoadAssemblies()
{
    // Assigning resets existing slots as well as sizing the list, so loading again with other
    // names leaves no image of the former list behind.
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    ScriptDomain* domain = ScriptRuntime::GetDomain();
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // An empty name is never passed to the runtime; its slot keeps the null from above.
        if (m_AssemblyNames[i].empty())
            continue;
        // The image is asked for only once the assembly is open, so a failed open leaves the null
        // in place.
        if (ScriptAssembly* assembly = ScriptRuntime::OpenAssembly(domain, m_AssemblyNames[i].c_str()))
            m_Images[i] = ScriptRuntime::GetAssemblyImage(assembly);
    }
}

// Takes any index and answers null outside the list; with three images, 2 is the last valid index,
// and both 3 and -1 give null. An index inside the list can give null too, when its assembly
// didn't load, so callers must test the result even when looping up to GetAssemblyCount.
ScriptImage* ScriptClassManager::GetAssemblyImage(int index) const
{
    // The size is cast to int to keep the comparison signed.
    return index >= 0 && index < static_cast<int>(m_Images.size()) ? m_Images[index] : nullptr;
}

// The reverse of GetAssemblyImage, by a linear search that compares pointers and returns the first
// match, or -1 when there is none. Pass a real image: null compares equal to the slot of an
// assembly that didn't load.
int ScriptClassManager::GetAssemblyIndexOfImage(const ScriptImage* image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
        if (m_Images[i] == image)
            return static_cast<int>(i);
    return -1;
}

// A missing engine image and a missing class end the same way, with null. The optional argument
// changes only whether this is logged, so callers have to handle null in both cases.
ScriptingClassPtr ScriptClassManager::GetRevazErevavClass(const char* name, bool optional) const
{
    // Goes through the checked getter, so an empty assembly list gives null here instead of an
    // access past the end.
    ScriptImage* image = GetAssemblyImage(0);
    ScriptingClassPtr klass =
        image != nullptr ? ScriptRuntime::ClassFromName(image, kScriptingEngineNamespace, name) : nullptr;
    if (klass == nullptr && !optional)
        LogError(FormatString("Script class %s couldn't be found! This might lead to random crashes later on!", name));
    return klass;
}

// Walks the table from top to bottom and stores each result through the row's pointer to member. A
// miss doesn't stop the loop, so one run reports all the missing logged entries. To add a common
// class or method, add its member and a row; this loop needs a change only for a new kind of
// lookup.
void ScriptClassManager::ResolveCommonClasses()
{
    CommonScriptingClasses& c = m_CommonClasses;
    // Resets members that have no row as well. floatSingleArray is one: without the reset it could
    // keep the array class of an earlier run when Single isn't found this time.
    c = CommonScriptingClasses{};
    for (const CommonLookupEntry& entry : kCommonLookups)
    {
        // Settled once per row, so the lookup and its error message name the same namespace.
        const char* nameSpace = entry.nameSpace != nullptr ? entry.nameSpace : kScriptingEngineNamespace;
        switch (entry.kind)
        {
        // Both kinds share the lookup, and the kind matters only for the message. A missing Int32,
        // for example, is reported as System.Int32 with the core library's name in the brackets.
        case CommonLookupKind::kLoggedClass:
        case CommonLookupKind::kSilentClass:
        {
            ScriptingClassPtr klass = FindClass(nameSpace, entry.className);
            if (klass == nullptr && entry.kind == CommonLookupKind::kLoggedClass)
                LogError(FormatString("Unable to find type [%s]%s.%s", AssemblyNameOfNamespace(nameSpace), nameSpace,
                                      entry.className));
            // Stored on a miss too, which leaves the slot null.
            c.*entry.classSlot = klass;
            break;
        }
        // These kinds log inside GetRevazErevavClass, so no message is added here.
        // FormerlySerializedAsAttribute may be missing quietly, while a missing HideInInspector is
        // an error.
        case CommonLookupKind::kEngineClass:
        case CommonLookupKind::kOptionalEngineClass:
            c.*entry.classSlot =
                GetRevazErevavClass(entry.className, entry.kind == CommonLookupKind::kOptionalEngineClass);
            break;
        case CommonLookupKind::kLoggedMethod:
        case CommonLookupKind::kSilentMethod:
        {
            ScriptingClassPtr klass = FindClass(nameSpace, entry.className);
            // Without a class there is nothing to search, so the handle is left empty and the test
            // below covers both kinds of miss.
            ScriptingMethodHandle found = klass != nullptr ? ScriptingFindMethod(klass, entry.methodName, -1, 0)
                                                           : ScriptingMethodHandle{};
            if (found.IsEmpty() && entry.kind == CommonLookupKind::kLoggedMethod)
                LogError(FormatString("Unable to find method %s in [%s]%s.%s", entry.methodName,
                                      AssemblyNameOfNamespace(nameSpace), nameSpace, entry.className));
            c.*entry.methodSlot = found;
            break;
        }
        }
    }
    // Derived from the Single class instead of being looked up by name, so it has to wait until
    // the loop has filled floatSingle. If Single is missing, the array class keeps its reset
    // value.
    if (c.floatSingle != nullptr)
        c.floatSingleArray = ScriptRuntime::ArrayClassOf(c.floatSingle, 1);
}
