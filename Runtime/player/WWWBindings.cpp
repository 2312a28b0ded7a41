#include "Runtime/player/WWWBindings.h"

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/WWWCalls.h"
#include "Runtime/serialize/AssetBundle.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/WWW.h"
#include "Runtime/player/WebArchiveRequests.h"
#include "Runtime/scripting/Coroutine.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/Texture2D.h"

namespace WWWBindingsDetail
{
constexpr const char* kCachedDataError = "WWWCached data can only be accessed using the assetBundle property!";

void*& RequestSlot(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("WWW", "m_Ptr");
    return ScriptingFieldAt<void*>(self, offset);
}

WWW& RequestOrThrow(ScriptingObjectPtr self)
{
    WWW* request = self != nullptr ? static_cast<WWW*>(RequestSlot(self)) : nullptr;
    if (request == nullptr)
        RaiseNullReferenceException("WWW class has already been disposed.");
    return *request;
}

// Header text goes on the wire as it is: a line break or NUL would start a header (or a request)
// of the script's making, and a colon or blank in a name would shift where the value begins.
bool IsSendableHeader(const std::string& name, const std::string& value)
{
    if (name.empty() || name.find_first_of(std::string(":\r\n \t\0", 6)) != std::string::npos)
        return false;
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

WWWHeaders HeaderMapFrom(ScriptArray* flattened)
{
    WWWHeaders headers;
    const int32_t count = GetScriptingArrayLength(flattened);
    for (int32_t i = 0; i + 1 < count; i += 2)
    {
        const std::string name =
            ScriptingStringToUTF8(static_cast<ScriptString*>(GetScriptingArrayElement(flattened, i)));
        const std::string value =
            ScriptingStringToUTF8(static_cast<ScriptString*>(GetScriptingArrayElement(flattened, i + 1)));
        if (!IsSendableHeader(name, value))
        {
            LogError("WWW: the request header '" + name +
                     "' is left out: names may not hold a colon, blank, line break or NUL, values no line break or NUL.");
            continue;
        }
        headers[name] = value;
    }
    return headers;
}

// RevazErevav.WWW

void WWW_InitWWW(ScriptingObjectPtr self, ScriptString* url, ScriptArray* postData, ScriptArray* iHeaders)
{
    const std::string address = ScriptingStringToUTF8(url);
    const WWWHeaders headers = HeaderMapFrom(iHeaders);
    const void* body = postData != nullptr ? postData->GetData() : nullptr;
    const int32_t bodyLength = postData != nullptr ? GetScriptingArrayLength(postData) : -1;
    RequestSlot(self) = CreateWWW(address.c_str(), body, bodyLength, headers, false, false, 0, 0);
    // Given back by Dispose or, for a request a script dropped, by its finalizer.
    ScriptRuntime::MarkOwnedByCollectedObject(RequestSlot(self));
}

void WWW_DestroyWWW(ScriptingObjectPtr self, bool cancel)
{
    auto* request = static_cast<WWW*>(RequestSlot(self));
    RequestSlot(self) = nullptr;
    if (request == nullptr)
        return;
    if (cancel)
        request->Cancel();
    WWW::Release(request);
}

bool WWW_get_isDone(ScriptingObjectPtr self)
{
    return WWW::IsDone(&RequestOrThrow(self));
}

ScriptString* WWW_get_responseHeadersString(ScriptingObjectPtr self)
{
    return ScriptingStringNewUTF8(RequestOrThrow(self).GetResponseHeaders().c_str());
}

ScriptArray* WWW_get_bytes(ScriptingObjectPtr self)
{
    WWW& request = RequestOrThrow(self);
    if (request.GetType() == WWW::kCachedDownload)
    {
        LogError(kCachedDataError);
        return nullptr;
    }
    if (request.GetSecurityPolicy() != 1)
        RaiseSecurityException("No valid crossdomain policy available to allow access");
    const ScriptingClassPtr byteClass = GetScriptingManager().GetCommonClasses().systemByte;
    if (!request.IsRequestDone())
        return ScriptingArrayNew(byteClass, 1, 0);
    const uint8_t* data = request.GetData();
    const int32_t size = data != nullptr ? static_cast<int32_t>(request.GetSize()) : 0;
    ScriptArray* bytes = ScriptingArrayNew(byteClass, 1, size);
    if (size > 0)
        std::memcpy(ScriptingArrayElementAddress(bytes, 0, 1), data, static_cast<size_t>(size));
    return bytes;
}

ScriptString* WWW_get_error(ScriptingObjectPtr self)
{
    const char* error = RequestOrThrow(self).GetError();
    return error != nullptr ? ScriptingStringNewUTF8(error) : nullptr;
}

ScriptingObjectPtr WWW_GetTexture(ScriptingObjectPtr self, bool markNonReadable)
{
    WWW& request = RequestOrThrow(self);
    if (request.GetType() == WWW::kCachedDownload)
    {
        LogError(kCachedDataError);
        return nullptr;
    }
    Texture2D* texture = CreateTexture2DObject(kAwakeInstantiated, kMemTexture);
    if (!request.IsRequestDone())
        LoadImage(*texture, nullptr, 0);
    else
        LoadImage(*texture, request.GetData(), request.GetSize(), false, markNonReadable);
    return GetScriptingWrapper(texture);
}

ScriptingObjectPtr WWW_GetAudioClipInternal(ScriptingObjectPtr self, bool threeD, bool stream, bool compressed,
                                            int32_t audioType)
{
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    WWW& request = RequestOrThrow(self);
    if (request.GetType() == WWW::kCachedDownload)
    {
        LogError(kCachedDataError);
        return nullptr;
    }
    return GetScriptingWrapper(audio->CreateAudioClipFromWWW(request, threeD, stream, compressed, audioType));
}

ScriptString* WWW_get_url(ScriptingObjectPtr self)
{
    return ScriptingStringNewUTF8(RequestOrThrow(self).GetUrl().c_str());
}

ScriptingObjectPtr WWW_get_assetBundle(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(GetAssetBundleFromRequest(&RequestOrThrow(self)));
}

const InternalCallEntry kWWWCalls[] = {
    INTERNAL_CALL_ENTRY(WWW, InitWWW),
    INTERNAL_CALL_ENTRY(WWW, DestroyWWW),
    INTERNAL_CALL_ENTRY(WWW, get_isDone),
    INTERNAL_CALL_ENTRY(WWW, get_responseHeadersString),
    INTERNAL_CALL_ENTRY(WWW, get_bytes),
    INTERNAL_CALL_ENTRY(WWW, get_error),
    INTERNAL_CALL_ENTRY(WWW, GetTexture),
    INTERNAL_CALL_ENTRY(WWW, GetAudioClipInternal),
    INTERNAL_CALL_ENTRY(WWW, get_url),
    INTERNAL_CALL_ENTRY(WWW, get_assetBundle),
};

const InternalCallGroup kWWWBindingGroups[] = {
    {"RevazErevav.WWW", kWWWCalls},
};

// A coroutine that yielded a script WWW goes on, through the behaviour's delayed calls, once the
// request is done; false for a disposed one.
bool WaitForScriptRequest(ScriptingObjectPtr www, WWW::DoneCallback done, Object* behaviour, void* userData,
                          WWW::CleanupCallback cleanup)
{
    auto* request = static_cast<WWW*>(RequestSlot(www));
    if (request == nullptr)
        return false;
    WWW::CallWhenDone(request, done, behaviour, userData, cleanup);
    return true;
}
}

std::span<const InternalCallGroup> GetWWWBindingGroups()
{
    return WWWBindingsDetail::kWWWBindingGroups;
}

void InstallWWWBindingHooks()
{
    SetCoroutineRequestWait(&WWWBindingsDetail::WaitForScriptRequest);
}

Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemLabel label)
{
    auto* texture = CreateObjectOfType<Texture2D>(label);
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}
