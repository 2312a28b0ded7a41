/*
 * Models the platform's screen, window, view controllers and notifications as process-wide
 * objects, with SDL's window behind them when there is one. Controllers are linked in pairs,
 * presenter and presented, and the window holds the root; these pointers own nothing, so a
 * controller's destructor unhooks itself from them. Rotation runs from the window to the topmost
 * controller, which may refuse it, and then through the shared screen bounds to the views. Version
 * comparison and the loaded Metal bundle and device are kept here as well.
 */
#include "Platform/Host/HostViews.h"

#include "Platform/Metal/Metal.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

HostScreen& GetMainHostScreen()
{
    static HostScreen screen;
    return screen;
}

// Both neighbours and the window drop their pointers to this controller. No disappearance calls
// are made: the derived part is already gone, so they could not reach its overrides.
HostViewController::~HostViewController()
{
    if (m_Presented != nullptr)
        m_Presented->m_Presenting = nullptr;
    if (m_Presenting != nullptr)
        m_Presenting->m_Presented = nullptr;
    GetMainHostWindow().ForgetController(this);
}

int HostViewController::interfaceOrientation() const
{
    const int current = GetMainHostWindow().InterfaceOrientation();
    const unsigned mask = supportedInterfaceOrientations();
    if ((mask & (1u << current)) != 0)
        return current;
    // With a mask of 24 (bits 3 and 4) and the window at 1, the search answers 3; a mask with none
    // of the four bits leaves the window's own orientation.
    for (int orientation = 1; orientation <= 4; ++orientation)
        if ((mask & (1u << orientation)) != 0)
            return orientation;
    return current;
}

bool HostViewController::presentViewController(HostViewController* controller)
{
    if (controller == nullptr || m_Presented != nullptr || controller->m_Presenting != nullptr)
        return false;
    m_Presented = controller;
    controller->m_Presenting = this;
    controller->viewWillAppear();
    controller->viewDidAppear();
    return true;
}

void HostViewController::dismissViewController()
{
    HostViewController* presented = m_Presented;
    if (presented == nullptr)
        return;
    presented->viewWillDisappear();
    // The links go between the two calls, so in viewDidDisappear the controller already has no
    // presenter and another can be presented.
    m_Presented = nullptr;
    presented->m_Presenting = nullptr;
    presented->viewDidDisappear();
}

void HostWindow::ApplyOrientation(int orientation)
{
    if (orientation < 1 || orientation > 4)
        return;
    // Recorded even when the sides stay put, as from 3 to 4 or on a square screen.
    m_Orientation = orientation;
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
        // The window's own size is swapped, since the bounds are in points and may differ from it
        // by the scale.
        SDL_GetWindowSize(m_Window, &width, &height);
        SDL_SetWindowSize(m_Window, height, width);
    }
}

int HostWindow::InterfaceOrientation() const
{
    if (m_Orientation != 0)
        return m_Orientation;
    const HostScreen& screen = GetMainHostScreen();
    return screen.bounds.width > screen.bounds.height ? 3 : 1;
}

bool HostWindow::AttemptRotationToOrientation(int orientation)
{
    // Read before the turn, because ApplyOrientation overwrites it and
    // didRotateFromInterfaceOrientation needs the old value.
    const int from = InterfaceOrientation();
    if (orientation < 1 || orientation > 4 || orientation == from)
        return false;
    // Follows the presented links to the end, so the controller in front decides for those under
    // it.
    HostViewController* top = m_RootController;
    while (top != nullptr && top->presentedViewController() != nullptr)
        top = top->presentedViewController();
    if (top == nullptr || !top->shouldAutorotate() || (top->supportedInterfaceOrientations() & (1u << orientation)) == 0)
        return false;
    top->willRotateToInterfaceOrientation(orientation);
    ApplyOrientation(orientation);
    // The root's view and the rotating one's fill the turned window.
    for (HostViewController* controller : {m_RootController, top})
        if (controller->view != nullptr)
            controller->view->bounds = GetMainHostScreen().bounds;
    top->didRotateFromInterfaceOrientation(from);
    return true;
}

void HostWindow::AddSubview(const HostView* view)
{
    if (view == nullptr)
        return;
    RemoveSubview(view);
    m_Subviews.push_back(view);
}

void HostWindow::RemoveSubview(const HostView* view)
{
    std::erase(m_Subviews, view);
}

bool HostWindow::HasSubview(const HostView* view) const
{
    return std::find(m_Subviews.begin(), m_Subviews.end(), view) != m_Subviews.end();
}

void HostWindow::SetRootViewController(HostViewController* controller)
{
    HostViewController* previous = m_RootController;
    if (previous == controller)
        return;
    if (previous != nullptr)
        previous->viewWillDisappear();
    if (controller != nullptr)
        controller->viewWillAppear();
    // The root changes between the two halves: during the will calls the window still answers the
    // old controller, during the did calls the new one.
    m_RootController = controller;
    if (previous != nullptr)
        previous->viewDidDisappear();
    if (controller != nullptr)
        controller->viewDidAppear();
}

void HostWindow::ForgetController(const HostViewController* controller)
{
    if (m_RootController == controller)
        m_RootController = nullptr;
}

void HostWindow::ResetViews()
{
    m_Subviews.clear();
    m_RootController = nullptr;
    m_Orientation = 0;
    m_KeyAndVisible = false;
}

HostWindow& GetMainHostWindow()
{
    // Never destroyed: controllers held by other statics forget themselves while the program
    // exits, in whatever order the statics go.
    static HostWindow* const window = new HostWindow;
    return *window;
}

HostStatusBar& GetHostStatusBar()
{
    static HostStatusBar statusBar;
    return statusBar;
}

namespace
{
bool gViewAnimationsEnabled = true;
}

void SetHostViewAnimationsEnabled(bool enabled)
{
    gViewAnimationsEnabled = enabled;
}

bool AreHostViewAnimationsEnabled()
{
    return gViewAnimationsEnabled;
}

void HostNotificationCenter::AddObserver(const void* observer, const std::string& name, Callback callback)
{
    // Wrapped to ignore the user info, so the registry holds one callback type and posting needs
    // no cases.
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
    // The copy also means that an observer removed by an earlier callback is still told this time,
    // and one added meanwhile waits for the next post.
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
    // Walks both texts one number at a time. 8.10 against 8.9 ties on 8, then 10 beats 9 and gives
    // 1; a text that has run out reads as 0, so 8 equals 8.0.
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
        // Without this stop, comparing 8.4b with itself would loop forever at the b, where strtol
        // consumes nothing.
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
    // Drops what an earlier load kept, so the pointers are not overwritten while still held.
    UnloadMetalDevice();
    gMetalBundle = LoadMetalFrameworkBundle("/System/Library/Frameworks/Metal.framework");
    if (gMetalBundle == nullptr)
        return false;
    gMetalDevice = MTLCreateSystemDefaultDevice();
    // Without a device the bundle goes too: after a load either both are kept or neither.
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
