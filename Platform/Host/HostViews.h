// The view stand-ins: one screen (its size in points and its scale), a view record (frame in
// points, content scale, whose pixel size the surfaces follow), the window that shows it (an SDL
// window, or none headless) whose sides swap for a forced orientation of the other aspect, the
// notification centre as an observer registry, and the platform facts the host asks: the OS
// version (fixed at 8.x) and Metal (the stand-in, when the program allows it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct SDL_Window;

struct HostSize
{
    double width = 0;
    double height = 0;
};

struct HostPoint
{
    double x = 0;
    double y = 0;
};

struct HostScreen
{
    HostSize bounds; // points
    double scale = 1;
    double nativeScale = 1;
};

// The one screen; its bounds come from the window or from --size (pixels over the scale).
HostScreen& GetMainHostScreen();

struct HostView
{
    HostSize bounds; // points
    double contentScaleFactor = 1;
    // Top-left corner in the window (points); the main view fills the window from (0, 0).
    HostPoint origin;
};

// The window of the main screen: SDL's window under a display, none headless. Orientation 3 or
// 4 (landscape) against a portrait window, or 1 or 2 against a landscape one, swaps its sides
// (and the screen's bounds), as the platform rotates the content.
class HostWindow
{
public:
    void SetSDLWindow(SDL_Window* window) { m_Window = window; }
    SDL_Window* GetSDLWindow() const { return m_Window; }
    void ApplyOrientation(int orientation);

private:
    SDL_Window* m_Window = nullptr;
};
HostWindow& GetMainHostWindow();

// Observers by notification name, called in registration order with the posted object and,
// for those that take it, the notification's user info (null when it has none).
class HostNotificationCenter
{
public:
    using Callback = std::function<void(const void* object)>;
    using UserInfoCallback = std::function<void(const void* object, const nlohmann::json& userInfo)>;

    void AddObserver(const void* observer, const std::string& name, Callback callback);
    void AddObserver(const void* observer, const std::string& name, UserInfoCallback callback);
    // Removes every registration of the observer, or only those under name when it is not empty.
    void RemoveObserver(const void* observer, const std::string& name = std::string());
    void Post(const std::string& name, const void* object);
    void Post(const std::string& name, const void* object, const nlohmann::json& userInfo);
    size_t GetObserverCount() const { return m_Entries.size(); }

private:
    struct Entry
    {
        const void* observer;
        std::string name;
        UserInfoCallback callback;
    };
    std::vector<Entry> m_Entries;
};
HostNotificationCenter& GetDefaultNotificationCenter();

// "8.4": the version the host's code paths are chosen for.
const char* GetHostSystemVersion();
// Numeric version comparison ("8.10" after "8.9"): negative, 0 or positive as in strcmp.
int CompareSystemVersions(const char* a, const char* b);
class MTLBundle;
class MTLDevice;

// The rendering-API selection's Metal: the framework bundle at
// "/System/Library/Frameworks/Metal.framework" and its system default device, both kept. Only
// the Metal stand-in exists here, found when the program allows it (--metal); otherwise false
// and nothing kept.
bool LoadMetalDevice();
MTLBundle* GetLoadedMetalBundle();
MTLDevice* GetLoadedMetalDevice();
// Releases both; the engine's device must be gone.
void UnloadMetalDevice();
