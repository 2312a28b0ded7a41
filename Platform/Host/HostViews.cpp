#include "Platform/Host/HostViews.h"

#include "Platform/Metal/Metal.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

HostScreen& GetMainHostScreen()
{
    static HostScreen screen;
    return screen;
}

void HostWindow::ApplyOrientation(int orientation)
{
    if (orientation < 1 || orientation > 4)
        return;
    HostScreen& screen = GetMainHostScreen();
    const bool wantLandscape = orientation >= 3;
    const bool isLandscape = screen.bounds.width > screen.bounds.height;
    if (wantLandscape == isLandscape || screen.bounds.width == screen.bounds.height)
        return;
    std::swap(screen.bounds.width, screen.bounds.height);
    if (m_Window != nullptr)
    {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(m_Window, &width, &height);
        SDL_SetWindowSize(m_Window, height, width);
    }
}

HostWindow& GetMainHostWindow()
{
    static HostWindow window;
    return window;
}

void HostNotificationCenter::AddObserver(const void* observer, const std::string& name, Callback callback)
{
    AddObserver(observer, name,
                [callback = std::move(callback)](const void* object, const nlohmann::json&) { callback(object); });
}

void HostNotificationCenter::AddObserver(const void* observer, const std::string& name, UserInfoCallback callback)
{
    m_Entries.push_back({observer, name, std::move(callback)});
}

void HostNotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    std::erase_if(m_Entries, [&](const Entry& entry)
                  { return entry.observer == observer && (name.empty() || entry.name == name); });
}

void HostNotificationCenter::Post(const std::string& name, const void* object)
{
    Post(name, object, nlohmann::json());
}

void HostNotificationCenter::Post(const std::string& name, const void* object, const nlohmann::json& userInfo)
{
    // Copied first: an observer may add or remove observers while it is told.
    std::vector<UserInfoCallback> callbacks;
    for (const Entry& entry : m_Entries)
        if (entry.name == name)
            callbacks.push_back(entry.callback);
    for (const UserInfoCallback& callback : callbacks)
        callback(object, userInfo);
}

HostNotificationCenter& GetDefaultNotificationCenter()
{
    // Never destroyed: observers held by other statics (the keyboard) unregister while the
    // program exits, in whatever order the statics go.
    static HostNotificationCenter* const center = new HostNotificationCenter;
    return *center;
}

const char* GetHostSystemVersion()
{
    return "8.4";
}

int CompareSystemVersions(const char* a, const char* b)
{
    while (*a != '\0' || *b != '\0')
    {
        char* endA = nullptr;
        char* endB = nullptr;
        const long partA = std::strtol(a, &endA, 10);
        const long partB = std::strtol(b, &endB, 10);
        if (partA != partB)
            return partA < partB ? -1 : 1;
        const char* nextA = *endA == '.' ? endA + 1 : endA;
        const char* nextB = *endB == '.' ? endB + 1 : endB;
        if (nextA == a && nextB == b)
            break; // neither text holds a further number
        a = nextA;
        b = nextB;
    }
    return 0;
}

namespace
{
MTLBundle* gMetalBundle = nullptr;
MTLDevice* gMetalDevice = nullptr;
} // namespace

bool LoadMetalDevice()
{
    UnloadMetalDevice();
    gMetalBundle = LoadMetalFrameworkBundle("/System/Library/Frameworks/Metal.framework");
    if (gMetalBundle == nullptr)
        return false;
    gMetalDevice = MTLCreateSystemDefaultDevice();
    if (gMetalDevice == nullptr)
        MTLClear(gMetalBundle);
    return gMetalDevice != nullptr;
}

MTLBundle* GetLoadedMetalBundle()
{
    return gMetalBundle;
}

MTLDevice* GetLoadedMetalDevice()
{
    return gMetalDevice;
}

void UnloadMetalDevice()
{
    MTLClear(gMetalDevice);
    MTLClear(gMetalBundle);
}
