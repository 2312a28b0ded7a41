#include "Kits/StateKit/EngineAccess.h"

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace StateWorks::StateKit::Engine
{
namespace
{
using RevazErevav::Behaviour;
using RevazErevav::Transform;

ScriptInternalCall<void(int32_t, ScriptString*, ScriptObject*)> s_KitDebugLog(
    "RevazErevav.Debug::Internal_Log(System.Int32,System.String,RevazErevav.Object)");
ScriptInternalCall<bool(Behaviour*)> s_KitGetEnabled("RevazErevav.Behaviour::get_enabled()");
ScriptInternalCall<void(Behaviour*, bool)> s_KitSetEnabled("RevazErevav.Behaviour::set_enabled(System.Boolean)");
ScriptInternalCall<float()> s_KitDeltaTime("RevazErevav.Time::get_deltaTime()");
ScriptInternalCall<float()> s_KitRealtime("RevazErevav.Time::get_realtimeSinceStartup()");
ScriptInternalCall<int32_t()> s_KitFrameCount("RevazErevav.Time::get_frameCount()");
ScriptInternalCall<int32_t(Transform*)> s_KitChildCount("RevazErevav.Transform::get_childCount()");
ScriptInternalCall<Transform*(Transform*, int32_t)> s_KitGetChild("RevazErevav.Transform::GetChild(System.Int32)");
ScriptInternalCall<RevazErevav::Object*(ScriptString*, System::Type*)> s_KitLoadResource(
    "RevazErevav.Resources::Load(System.String,System.Type)");
ScriptInternalCall<RevazErevav::ScriptableObject*(System::Type*)> s_KitCreateScriptableObject(
    "RevazErevav.ScriptableObject::CreateInstanceFromType(System.Type)");

void WriteKitLog(int32_t level, const std::string& text)
{
    s_KitDebugLog(level, ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size()), nullptr);
}
}

void LogInfo(const std::string& text) { WriteKitLog(0, text); }
void LogWarning(const std::string& text) { WriteKitLog(1, text); }
void LogError(const std::string& text) { WriteKitLog(2, text); }

bool GetEnabled(Behaviour* behaviour) { return s_KitGetEnabled(behaviour); }
void SetEnabled(Behaviour* behaviour, bool enabled) { s_KitSetEnabled(behaviour, enabled); }

float DeltaTime() { return s_KitDeltaTime(); }
float RealtimeSinceStartup() { return s_KitRealtime(); }
int32_t FrameCount() { return s_KitFrameCount(); }

int32_t ChildCount(Transform* transform) { return s_KitChildCount(transform); }
Transform* GetChild(Transform* transform, int32_t index) { return s_KitGetChild(transform, index); }

RevazErevav::Object* LoadResource(const char* name, ScriptClass* type)
{
    return s_KitLoadResource(ScriptRuntime::StringNewUTF8(name), TypeOf(type));
}

RevazErevav::ScriptableObject* CreateScriptableObject(ScriptClass* type)
{
    return s_KitCreateScriptableObject(TypeOf(type));
}

System::Type* TypeOf(ScriptClass* klass)
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)));
}

bool IsOfEngineClass(const RevazErevav::Object* object, const char* engineClassName)
{
    if (object == nullptr)
        return false;
    ScriptImage* engineImage = ScriptMetadata::FindImage(kEngineAssemblyName);
    ScriptClass* engineClass =
        engineImage != nullptr ? ScriptRuntime::ClassFromName(engineImage, "RevazErevav", engineClassName) : nullptr;
    return engineClass != nullptr &&
           ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(object), engineClass, false);
}
}
