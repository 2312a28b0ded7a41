/*
 * Turns the kit's plain text into script strings for the engine's console, and tests an object's
 * class against an engine class that is looked up by name.
 */
#include "Kits/StateKit/EngineAccess.h"

namespace StateWorks::StateKit::Engine
{
namespace
{
ScriptString* KitConsoleText(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
}
}

void LogInfo(const std::string& text)
{
    RevazErevav::Debug::Log(KitConsoleText(text));
}

void LogWarning(const std::string& text)
{
    RevazErevav::Debug::LogWarning(KitConsoleText(text));
}

void LogError(const std::string& text)
{
    RevazErevav::Debug::LogError(KitConsoleText(text));
}

bool IsOfEngineClass(const RevazErevav::Object* object, const char* engineClassName)
{
    if (object == nullptr)
        return false;
    // The lookup is repeated on each call; an image or class that isn't found gives false, not an
    // error.
    ScriptImage* engineImage = ScriptMetadata::FindImage(kEngineAssemblyName);
    ScriptClass* engineClass =
        engineImage != nullptr ? ScriptRuntime::ClassFromName(engineImage, "RevazErevav", engineClassName) : nullptr;
    return engineClass != nullptr &&
           ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(object), engineClass, false);
}
}
