// The scripting manager: the global game manager of the scripting bridge (manager slot 5).
// Keeps the script assets of the build, the classes and entry points the engine needs by
// name, the engine-class-id to script-class table and the table of shared method caches.
// ScriptClassManager (ScriptClassManager.h) is its concrete class and owns the assemblies.
// Uses ScriptingGlue, the class registry and the manager context.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/scripting/ScriptingGlue.h"

class ScriptAsset;
class ScriptAssetCache;
class ScriptClassManager;

// Classes and entry points resolved once when the manager wakes, in the order they are
// resolved; null or empty when missing. Read-only after wake-up, so the loading thread may
// read them too.
struct CommonScriptingClasses
{
    // RevazErevav classes.
    ScriptingClassPtr scriptBehaviour = nullptr;
    ScriptingClassPtr component = nullptr;
    ScriptingClassPtr scriptableObject = nullptr;
    ScriptingClassPtr vector2 = nullptr;
    ScriptingClassPtr vector3 = nullptr;
    ScriptingClassPtr vector4 = nullptr;
    ScriptingClassPtr rect = nullptr;
    ScriptingClassPtr rectOffset = nullptr;
    ScriptingClassPtr quaternion = nullptr;
    ScriptingClassPtr matrix4x4 = nullptr;
    ScriptingClassPtr bounds = nullptr;
    ScriptingClassPtr resolution = nullptr;
    ScriptingClassPtr particle = nullptr;
    ScriptingClassPtr color = nullptr;
    ScriptingClassPtr color32 = nullptr;
    ScriptingClassPtr raycastHit = nullptr;
    ScriptingClassPtr raycastHit2D = nullptr;
    ScriptingClassPtr animationState = nullptr;
    ScriptingClassPtr collider = nullptr;
    ScriptingClassPtr camera = nullptr;
    ScriptingClassPtr renderTexture = nullptr;
    ScriptingClassPtr layerMask = nullptr;
    ScriptingClassPtr waitForSeconds = nullptr;
    ScriptingClassPtr waitForFixedUpdate = nullptr;
    ScriptingClassPtr waitForEndOfFrame = nullptr;
    ScriptingClassPtr characterInfo = nullptr;
    ScriptingMethodHandle fontInvokeTextureRebuilt;
    ScriptingClassPtr www = nullptr;
    ScriptingClassPtr mesh = nullptr;
    ScriptingClassPtr coroutine = nullptr;
    ScriptingClassPtr collision = nullptr;
    ScriptingClassPtr contactPoint = nullptr;
    ScriptingClassPtr controllerColliderHit = nullptr;
    ScriptingClassPtr collision2D = nullptr;
    ScriptingClassPtr contactPoint2D = nullptr;
    ScriptingClassPtr revazErevavObject = nullptr;
    ScriptingClassPtr event = nullptr;
    ScriptingClassPtr serializeField = nullptr;
    ScriptingClassPtr serializePrivateVariables = nullptr;
    ScriptingClassPtr hideInInspector = nullptr;
    ScriptingClassPtr formerlySerializedAs = nullptr;
    ScriptingClassPtr iSerializationCallbackReceiver = nullptr;
    ScriptingMethodHandle onBeforeSerialize;
    ScriptingMethodHandle onAfterDeserialize;
    ScriptingClassPtr rpc = nullptr;
    ScriptingClassPtr hostData = nullptr;
    ScriptingClassPtr bitStream = nullptr;
    ScriptingClassPtr networkPlayer = nullptr;
    ScriptingClassPtr networkViewID = nullptr;
    ScriptingClassPtr networkMessageInfo = nullptr;
    ScriptingClassPtr guiStyle = nullptr;
    ScriptingClassPtr textGenerator = nullptr;
    ScriptingClassPtr animationCurve = nullptr;
    ScriptingClassPtr boneWeight = nullptr;
    ScriptingClassPtr terrain = nullptr;
    ScriptingClassPtr detailPrototype = nullptr;
    ScriptingClassPtr treePrototype = nullptr;
    ScriptingClassPtr treeInstance = nullptr;
    ScriptingClassPtr splatPrototype = nullptr;
    ScriptingClassPtr animationEvent = nullptr;
    ScriptingClassPtr assetBundleRequest = nullptr;
    ScriptingClassPtr resourceRequest = nullptr;
    ScriptingClassPtr asyncOperation = nullptr;
    ScriptingClassPtr assetBundleCreateRequest = nullptr;
    ScriptingClassPtr cacheIndex = nullptr;
    ScriptingClassPtr cachedFile = nullptr;
    ScriptingClassPtr keyframe = nullptr;
    // The event class again, in its own slot.
    ScriptingClassPtr eventSecondSlot = nullptr;
    ScriptingClassPtr imageEffectOpaque = nullptr;
    ScriptingClassPtr imageEffectTransformsToLDR = nullptr;

    // Core library classes.
    ScriptingClassPtr iEnumerator = nullptr;
    ScriptingClassPtr systemObject = nullptr;
    ScriptingClassPtr systemString = nullptr;
    ScriptingClassPtr int32 = nullptr;
    ScriptingClassPtr int64 = nullptr;
    ScriptingClassPtr floatSingle = nullptr;
    ScriptingClassPtr floatDouble = nullptr;
    ScriptingClassPtr systemByte = nullptr;
    ScriptingClassPtr intPtr = nullptr;
    ScriptingClassPtr uInt16 = nullptr;
    ScriptingClassPtr uInt32 = nullptr;
    ScriptingClassPtr int16 = nullptr;
    ScriptingClassPtr boolean = nullptr;
    ScriptingClassPtr multicastDelegate = nullptr;

    // Entry points the engine calls by name.
    ScriptingMethodHandle getRequiredComponents;
    ScriptingMethodHandle getParentTypeDisallowingMultipleInclusion;
    ScriptingMethodHandle invokeMember;
    ScriptingMethodHandle invokeStatic;
    ScriptingMethodHandle checkIsEditorScript;
    ScriptingMethodHandle extractStackTrace;
    ScriptingMethodHandle extractStringFromExceptionInternal;
    ScriptingMethodHandle postprocessStacktrace;
    ScriptingMethodHandle enumeratorMoveNext;
    ScriptingMethodHandle callLogCallback;
    ScriptingMethodHandle enumeratorGetCurrent;
    ScriptingMethodHandle disposableDispose;
    ScriptingMethodHandle beginGUI;
    ScriptingMethodHandle endGUI;
    ScriptingMethodHandle endGUIFromException;
    ScriptingMethodHandle callWindowDelegate;
    ScriptingMethodHandle makeMasterEventCurrent;
    ScriptingMethodHandle doSendMouseEvents;
    ScriptingMethodHandle setProjectFolder;

    ScriptingClassPtr systemEnum = nullptr;
    // System.Single[] (rank 1).
    ScriptingClassPtr floatSingleArray = nullptr;

    ScriptingClassPtr gradient = nullptr;
    ScriptingClassPtr gradientColorKey = nullptr;
    ScriptingClassPtr gradientAlphaKey = nullptr;
    ScriptingClassPtr proceduralPropertyDescription = nullptr;
    ScriptingClassPtr animatorStateInfo = nullptr;
    ScriptingClassPtr animatorTransitionInfo = nullptr;
    ScriptingClassPtr animationInfo = nullptr;
    ScriptingClassPtr skeletonBone = nullptr;
    ScriptingClassPtr humanBone = nullptr;
    ScriptingClassPtr uiVertex = nullptr;
    ScriptingClassPtr uiCharInfo = nullptr;
    ScriptingClassPtr uiLineInfo = nullptr;

    // RevazErevav.SocialPlatforms.GameCenter.
    ScriptingClassPtr gameCenterPlatform = nullptr;
    ScriptingClassPtr gcAchievementData = nullptr;
    ScriptingClassPtr gcAchievementDescriptionData = nullptr;
    ScriptingClassPtr gcScoreData = nullptr;
    ScriptingClassPtr gcUserProfileData = nullptr;

    ScriptingClassPtr webCamDevice = nullptr;
    ScriptingClassPtr display = nullptr;
    ScriptingMethodHandle recreateDisplayList;
    ScriptingMethodHandle fireDisplaysUpdated;

    ScriptingClassPtr adBannerView = nullptr;
    ScriptingClassPtr adInterstitialAd = nullptr;
    ScriptingMethodHandle fireBannerWasClicked;
    ScriptingMethodHandle fireBannerWasLoaded;
    ScriptingMethodHandle fireInterstitialWasLoaded;
    ScriptingClassPtr localNotification = nullptr;
    ScriptingClassPtr remoteNotification = nullptr;
};

// The state every scripting manager keeps; the assemblies come from the concrete class.
class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemLabel label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    // Maps every registered engine class to the script class of the same name in the
    // engine's namespaces, or to its nearest ancestor's; rebuilt from scratch each time.
    virtual void RebuildClassIDToScriptingClass();

    // The loaded image of each configured assembly, in search order (null where an
    // assembly is not loaded).
    virtual int GetAssemblyCount() const = 0;
    virtual ScriptImage* GetAssemblyImage(int index) const = 0;

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }

    // Core library first, then each loaded image in table order.
    ScriptingClassPtr FindClass(const char* nameSpace, const char* name) const;

    // The class id must lie inside the table.
    ScriptingClassPtr ClassIDToScriptingClass(ClassID classID) const { return m_ClassIDToClass[classID]; }
    int GetClassIDTableSize() const { return static_cast<int>(m_ClassIDToClass.size()); }
    // The engine class a script class stands for; -1 for any other class.
    ClassID FindClassIDOfClass(ScriptingClassPtr klass) const;
    // Which build of the class table this is, unique across managers (0: never built); a
    // cache of answers about script classes holds while this is unchanged.
    uint64_t GetClassTableGeneration() const { return m_ClassPairsGeneration; }
    ScriptingObjectPtr InstantiateClass(ScriptingClassPtr klass) const;

    // The cache table, keyed by the key hash and, on every hit, the full key. The table
    // holds one reference on each cache; the manager's mutex guards it.
    ScriptAssetCache* FindScriptCache(uint32_t hash, const std::string& key);
    void RegisterScriptCache(ScriptAssetCache* cache);
    void ReleaseScriptCache(ScriptAssetCache* cache);
    int GetScriptCacheCount();

    // The script assets of the build, by instance id. Lookups drop dead entries.
    void RegisterScript(ScriptAsset* script);
    ScriptAsset* FindScriptByClassName(const std::string& className);
    ScriptAsset* FindScriptByFullName(const std::string& className, const std::string& nameSpace,
                                      const std::string& assemblyName);
    ScriptAsset* FindScriptForClass(ScriptingClassPtr klass);
    const std::set<int32_t>& GetScripts() const { return m_Scripts; }

    // Guards the cache table and the script set: the loading thread and the main thread
    // both build caches and look scripts up.
    Mutex& GetMutex() { return m_Mutex; }

protected:
    template <class Matches>
    ScriptAsset* FindScript(Matches matches);

    std::set<int32_t> m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    std::map<std::pair<uint32_t, std::string>, ScriptAssetCache*> m_Caches;
    std::vector<std::pair<ScriptingClassPtr, ClassID>> m_ClassPairs;
    // Which build of the pairs this is, unique across managers (0: never built).
    uint64_t m_ClassPairsGeneration = 0;
    Mutex m_Mutex;
};

// The manager in slot 5, typed as either class. A player whose data held no scripting
// manager gets one made from code on first use (no assemblies until it is configured).
ScriptingManager& GetScriptingManager();
ScriptClassManager& GetScriptClassManager();
// The manager in slot 5, or null; never makes one.
ScriptingManager* GetScriptingManagerIfExists();
