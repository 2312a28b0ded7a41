#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Runtime/iphone/ScreenManager.h"
#include "Tests/Support/KitTestEnvironment.h"

namespace ToolkitTests
{
namespace
{
testing::Environment* const gToolkitEnvironment =
    testing::AddGlobalTestEnvironment(new KitTestEnvironment(kInterfaceToolkitAssemblyName, true));
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

std::string UTF8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

ScopedScreenManager::ScopedScreenManager() : m_Made(GetScreenManagerPtr() == nullptr)
{
    if (m_Made)
        CreateScreenManager();
}

ScopedScreenManager::~ScopedScreenManager()
{
    if (m_Made)
        ReleaseScreenManager();
}
}
