/*
 * Works out once per class which engine messages its methods can receive, and shares the result
 * among holders. Acquiring takes the manager's lock, looks the class up by key text and hash, and
 * on a miss classifies the class, indexes its instance methods by name and fills the slot table,
 * fixed slots first, then engine messages. A refused signature leaves its slot empty, so a filled
 * slot means a checked method. Reference counts decide how long a cache lives, with the manager's
 * table counted as one holder.
 */
#include "Runtime/scripting/ScriptAssetCache.h"

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/core/strings/Hash.h"
#include "Runtime/scripting/ScriptFieldCommands.h"
#include "Runtime/scripting/ScriptingManager.h"

// The position is the slot number, so the order must match ScriptMessageSlot. Start and Main stand
// twice, at 4 and 5 and again at 10 and 11, because the later pair also admits coroutines.
const char* const ScriptMessageNames[kScriptMessageSlotCount] = {
    "Update",         "LateUpdate",        "FixedUpdate",          "Awake",
    "Start",          "Main",              "OnRenderObject",       "OnEnable",
    "OnDisable",      "OnDisableINTERNAL", "Start",                "Main",
    "OnRenderImage",  "OnDrawGizmos",      "OnGUI",                "OnValidate",
    "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

namespace
{
constexpr const char* kScriptCacheSourcePath = "Runtime/Scripting/ScriptAssetCache";

// Signature problems are reported once, when the class's cache is built, at the line of
// the check that found them.
void LogScriptSignatureError(const std::string& text, int line, Object* owner)
{
    LogMessage(text, 0, kScriptCacheSourcePath, line, kLogModeScriptSignature,
               owner != nullptr ? owner->GetInstanceID() : 0, 0);
}

const char* ClassNameOf(ScriptingClassPtr klass)
{
    return klass != nullptr ? ScriptRuntime::ClassGetName(klass) : "";
}

// The first match wins, so an abstract or generic class is reported as such even when it derives
// from a script base, and an interface gets the abstract kind. BuildScriptAssetCache relies on
// unusable classes giving a negative kind.
int32_t Classify(ScriptingClassPtr klass, const CommonScriptingClasses& common)
{
    if (klass == nullptr)
        return kScriptKindMissing;
    if (ScriptRuntime::ClassIsAbstract(klass) || ScriptRuntime::ClassIsInterface(klass))
        return kScriptKindAbstract;
    if (ScriptRuntime::ClassIsGenericDefinition(klass))
        return kScriptKindGeneric;
    if (common.scriptBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, common.scriptBehaviour))
        return kScriptKindBehaviour;
    if (common.scriptableObject != nullptr && ScriptingClassIsSubclassOf(klass, common.scriptableObject))
        return kScriptKindScriptableObject;
    return kScriptKindNotDerived;
}

bool IsCoroutine(ScriptingMethodHandle method, const CommonScriptingClasses& common)
{
    ScriptingClassPtr returned = ScriptingMethodGetReturnClass(method);
    // The null test matters when iEnumerator was not found: two null classes would otherwise
    // compare equal.
    return returned != nullptr && returned == common.iEnumerator;
}

// Slots 0-20: a fixed declaration per slot.
bool AcceptFixedSlot(int slot, ScriptingMethodHandle method, ScriptingClassPtr klass,
                     const CommonScriptingClasses& common, Object* owner)
{
    const char* className = ClassNameOf(klass);
    switch (slot)
    {
    case kSlotOnRenderImage:
    {
        const ScriptingClassPtr expected[] = {common.renderTexture, common.renderTexture};
        return CheckScriptMethodSignature(method, klass, expected, 2, owner);
    }
    case kSlotOnSerializeNetworkView:
    {
        const ScriptingClassPtr expected[] = {common.bitStream, common.networkMessageInfo};
        // A single parameter is checked against bitStream alone. Any other count is held to two,
        // so a method with none or three fails the count check and is logged.
        return CheckScriptMethodSignature(method, klass, expected, ScriptingMethodGetParamCount(method) == 1 ? 1 : 2,
                                          owner);
    }
    case kSlotOnNetworkInstantiate:
    {
        const ScriptingClassPtr expected[] = {common.networkMessageInfo};
        return CheckScriptMethodSignature(method, klass, expected, 1, owner);
    }
    case kSlotOnAudioFilterRead:
    {
        const ScriptingClassPtr expected[] = {common.floatSingleArray, common.int32};
        return CheckScriptMethodSignature(method, klass, expected, 2, owner);
    }
    default:
        break;
    }
    const char* slotName = ScriptMessageNames[slot];
    if (ScriptingMethodGetParamCount(method) > 0)
    {
        LogScriptSignatureError(std::string("Script error (") + className + "): " + slotName +
                                    "() can not take parameters.",
                                391, owner);
        return false;
    }
    // A plain Start passes for slot 4 and again for slot 10, while one returning IEnumerator
    // passes only for slot 10.
    if (!IsCoroutine(method, common))
        return true;
    if (slot == kSlotCoroutineStart || slot == kSlotCoroutineMain)
        return true;
    // Refused without a message, because the same method is accepted in the matching coroutine
    // slot.
    if (slot == kSlotStart || slot == kSlotMain)
        return false;
    LogScriptSignatureError(std::string("Script error (") + className + "): " + slotName +
                                "() can not be a coroutine.",
                            401, owner);
    return false;
}

// Slots 21 + i: engine messages with no parameter or one of the message's type.
bool AcceptMessageSlot(const MessageIdentifier& message, ScriptingMethodHandle method,
                       const CommonScriptingClasses& common, Object* owner)
{
    const std::string name = message.messageName;
    const int parameterCount = ScriptingMethodGetParamCount(method);
    if (parameterCount >= 2)
    {
        LogScriptSignatureError("Script error: " + name + "\nThe message must have 0 or 1 parameters.\n" +
                                    "The message will be ignored.",
                                202, owner);
        return false;
    }
    if (parameterCount == 0)
        return true;
    const int32_t id = message.parameterType;
    if (id == kMessageParameterNone)
    {
        LogScriptSignatureError("Script error: " + name + "\nThe message may not have any parameters.\n" +
                                    "The message will be ignored.",
                                215, owner);
        return false;
    }

    ScriptingClassPtr parameter = ScriptingMethodGetParamClass(method, 0);
    std::string typeName;
    bool typeNameSet = false;
    ScriptingManager& manager = GetScriptingManager();
    // The named class must be the parameter's class exactly. A miss is not yet a refusal, as the
    // tests by parameter type below may still accept the method.
    if (message.scriptParameterName != nullptr && common.revazErevavObject != nullptr)
    {
        ScriptImage* image = ScriptRuntime::ClassGetImage(common.revazErevavObject);
        ScriptingClassPtr named =
            ScriptRuntime::ClassFromName(image, kScriptingEngineNamespace, message.scriptParameterName);
        if (named != nullptr && named == parameter)
            return true;
    }
    if (parameter != nullptr && parameter == common.systemObject)
        return true;
    if (id == kMessageParameterCollision2D)
    {
        if (parameter != nullptr && parameter == common.collision2D)
            return true;
        typeName = "Collision2D";
        typeNameSet = true;
    }
    else if (id == kMessageParameterCollision)
    {
        if (parameter != nullptr && parameter == common.collision)
            return true;
        typeName = "Collision";
        typeNameSet = true;
    }
    else if (id >= 0 && id < kClassIDCount)
    {
        // The parameter may be a base class of what the message carries, which is why the sent id
        // comes first in IsDerivedFrom. The test for a negative id keeps a parameter without an
        // engine class out of that call.
        const ClassID parameterClassID = parameter != nullptr ? manager.FindClassIDOfClass(parameter) : -1;
        if (parameterClassID >= 0 && IsDerivedFrom(id, parameterClassID))
            return true;
        const char* engineName = ClassIDToName(id);
        typeName = engineName != nullptr ? engineName : "";
        typeNameSet = true;
    }
    else if (id == kMessageParameterScriptObject)
        return true;
    else if ((parameter == common.boolean && id == kMessageParameterBool) ||
             (parameter == common.int32 && id == kMessageParameterInt) ||
             (parameter == common.floatSingle && id == kMessageParameterFloat))
        return parameter != nullptr;

    // A bool, int or float message with another parameter type arrives here with no type name yet,
    // so the text falls back on the name in the message table. If that is null too, the type stays
    // blank.
    if (!typeNameSet && message.scriptParameterName != nullptr)
        typeName = message.scriptParameterName;
    LogScriptSignatureError("Script error: " + name + "\nThis message parameter has to be of type: " + typeName +
                                "\nThe message will be ignored.",
                            284, owner);
    return false;
}
}

// The count starts at one for the manager's table, not for the caller. AcquireScriptAssetCache
// adds the holder's own, so a new cache with one holder stands at 2.
ScriptAssetCache::ScriptAssetCache(ScriptingClassPtr klass, std::string key, uint32_t keyHash)
    : m_ReferenceCount(1), m_ScriptClass(klass), m_ScriptType(kScriptKindNotInitialized), m_KeyHash(keyHash),
      m_Key(std::move(key))
{
}

ScriptAssetCache::~ScriptAssetCache()
{
    // Acquire pairs with the exchange in InstallCommandListCache, so lists built on another thread
    // are seen complete before they are freed.
    DeleteScriptCommandListCache(m_CommandLists.load(std::memory_order_acquire));
}

void ScriptAssetCache::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
    GetScriptingManager().RegisterScriptCache(this);
}

void ScriptAssetCache::Release()
{
    // fetch_sub returns the count before the call, so 1 means nobody is left, and no member may be
    // touched after the delete. Above that the manager decides about its table entry: when the one
    // holder of a cache lets go, 2 becomes 1 and only the table's reference remains.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
    {
        delete this;
        return;
    }
    GetScriptingManager().ReleaseScriptCache(this);
}

ScriptingMethodHandle ScriptAssetCache::FindMethodByName(const char* name) const
{
    auto found = m_MethodsByName.find(name);
    return found != m_MethodsByName.end() ? found->second : ScriptingMethodHandle{};
}

std::string GetScriptCacheKey(ScriptingClassPtr klass)
{
    // Classes that were not found share this one key, and so one cache of kind kScriptKindMissing.
    if (klass == nullptr)
        return kScriptCacheMissingClassKey;
    // The image name is part of the key, so equal names in two assemblies get separate caches.
    // Class Player in namespace Game gives Assembly-CSharp.dll:Game:Player, and with an empty
    // namespace Assembly-CSharp.dll::Player.
    return FormatString("%s:%s:%s", ScriptRuntime::ClassGetImageName(klass), ScriptRuntime::ClassGetNamespace(klass),
                        ScriptRuntime::ClassGetName(klass));
}

uint32_t ComputeScriptCacheKeyHash(const std::string& key)
{
    return MurmurHash2A(key.data(), key.size(), kScriptCacheHashSeed);
}

ScriptAssetCache* BuildScriptAssetCache(ScriptingClassPtr klass, const std::string& key, uint32_t hash, Object* owner)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    auto* cache = new ScriptAssetCache(klass, key, hash);
    cache->m_ScriptType = Classify(klass, common);
    // Kinds below zero get no method table at all. GetMethod then returns an empty handle whatever
    // slot is asked for, but GetMethodTable must not be indexed without regard to GetMethodCount.
    if (cache->m_ScriptType < 0)
        return cache;

    std::vector<ScriptingMethodHandle> methods;
    GetScriptClassMethods(klass, methods, kScriptingMethodInstanceOnly);
    // emplace keeps the first entry of a name. The list therefore has to give derived declarations
    // before base ones, and of several overloads only the first listed is considered for a slot.
    for (ScriptingMethodHandle method : methods)
        cache->m_MethodsByName.emplace(ScriptingMethodGetName(method), method);

    const MessageHandlerTable& table = GetMessageHandlerTable();
    const int messageCount = table.GetMessageCount();
    // Fixed slots and messages share one array: with 60 messages it holds 81 handles, and message
    // 5 sits at 26.
    cache->m_Methods.assign(kScriptMessageSlotCount + messageCount, ScriptingMethodHandle{});
    for (int slot = 0; slot < kScriptMessageSlotCount; ++slot)
    {
        ScriptingMethodHandle method = cache->FindMethodByName(ScriptMessageNames[slot]);
        if (!method.IsEmpty() && AcceptFixedSlot(slot, method, klass, common, owner))
            cache->m_Methods[slot] = method;
    }
    for (int i = 0; i < messageCount; ++i)
    {
        const MessageIdentifier& message = table.GetMessage(i);
        if ((message.options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        ScriptingMethodHandle method = cache->FindMethodByName(message.messageName);
        if (!method.IsEmpty() && AcceptMessageSlot(message, method, common, owner))
            cache->m_Methods[kScriptMessageSlotCount + i] = method;
    }
    return cache;
}

ScriptAssetCache* CreateScriptAssetCache(ScriptingClassPtr klass, Object* owner)
{
    ScriptingManager& manager = GetScriptingManager();
    // AcquireScriptAssetCache already holds this mutex when it calls here, so it must be one that
    // the same thread can lock twice.
    Mutex_AutoLock lock(manager.GetMutex());
    const std::string key = GetScriptCacheKey(klass);
    const uint32_t hash = ComputeScriptCacheKeyHash(key);
    // On a hit the owner is not used: signature messages come from the build alone and carry the
    // id of the owner that caused it.
    if (ScriptAssetCache* found = manager.FindScriptCache(hash, key))
        return found;
    return BuildScriptAssetCache(klass, key, hash, owner);
}

ScriptAssetCache* AcquireScriptAssetCache(ScriptingClassPtr klass, Object* owner)
{
    Mutex_AutoLock lock(GetScriptingManager().GetMutex());
    ScriptAssetCache* cache = CreateScriptAssetCache(klass, owner);
    cache->Retain();
    return cache;
}

bool IsValidScriptType(int32_t kind)
{
    return kind == kScriptKindBehaviour || kind == kScriptKindScriptableObject || kind == kScriptKindValidOther;
}

// Valid kinds fall to the default and give an empty text. The missing kind ignores the class name.
std::string GetScriptTypeErrorMessage(int32_t kind, const std::string& className)
{
    const char* name = className.empty() ? "Unknown" : className.c_str();
    switch (kind)
    {
    case kScriptKindNotInitialized:
        return FormatString("The class named '%s' is not yet initialized!", name);
    case kScriptKindNotDerived:
        return FormatString("The class named '%s' is not derived from ScriptBehaviour or ScriptableObject!", name);
    case kScriptKindDoesNotExist:
        return FormatString("The class named '%s' does not exist!", name);
    case kScriptKindAbstract:
        return FormatString("The class named '%s' is abstract. The script class can't be abstract!", name);
    case kScriptKindInterface:
        return FormatString("The class named '%s' is an interface. The script can't be an interface!", name);
    case kScriptKindGeneric:
        return FormatString("The class named '%s' is generic. Generic ScriptBehaviours are not supported!", name);
    case kScriptKindMissing:
        return "The referenced script on this Behaviour is missing!";
    default:
        return "";
    }
}

// The count must match exactly before types are compared. The first failing check logs one message
// and ends the call, so one call reports a method at most once.
bool CheckScriptMethodSignature(ScriptingMethodHandle method, ScriptingClassPtr klass,
                                const ScriptingClassPtr* expectedClasses, int expectedCount, Object* owner)
{
    const char* className = ClassNameOf(klass);
    const char* methodName = ScriptingMethodGetName(method);
    if (ScriptingMethodGetParamCount(method) != expectedCount)
    {
        const std::string head = FormatString("Script error (%s): %s.\n", className, methodName);
        LogScriptSignatureError(FormatString("%sThe function must have exactly %i parameters.\n%s", head.c_str(),
                                             expectedCount, "The function will be ignored."),
                                133, owner);
        return false;
    }
    const ScriptingClassPtr systemObject = GetScriptingManager().GetCommonClasses().systemObject;
    for (int i = 0; i < expectedCount; ++i)
    {
        ScriptingClassPtr declared = ScriptingMethodGetParamClass(method, i);
        ScriptingClassPtr expected = expectedClasses[i];
        // The parameter may be System.Object or a class the expected one derives from, hence
        // expected comes first in the subclass test. When the expected class was not found, only
        // System.Object is accepted.
        if (declared != nullptr &&
            (declared == systemObject || (expected != nullptr && ScriptingClassIsSubclassOf(expected, declared))))
            continue;
        std::string text = FormatString("Script error(%s): %s.\n", className, methodName);
        text += "The function parameters have to be of type: ";
        for (int j = 0; j < expectedCount; ++j)
        {
            text += ClassNameOf(expectedClasses[j]);
            text += j + 1 < expectedCount ? " and " : ".";
        }
        text += "\nThe function will be ignored.";
        LogScriptSignatureError(text, 161, owner);
        return false;
    }
    return true;
}
