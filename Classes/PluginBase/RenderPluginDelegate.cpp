/*
 * Connects render delegates to the application's lifecycle and lets several of them act as one. On
 * mainDisplayInited a delegate stores the surface and registers a handler for each lifecycle
 * notification it answers; its destructor takes them back. The array delegate forwards render and
 * state messages through one helper, which asks each element whether it answers before sending.
 * Lifecycle notifications do not pass through the array: each element subscribes for itself when
 * mainDisplayInited reaches its base implementation.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/HostAssert.h"
#include "Platform/Host/HostViews.h"

namespace render_plugin_delegate
{
// Source name and fixed line numbers that a failed assertion reports in place of the position in
// the code below.
const char* const kSource = "Classes/PluginBase/RenderPluginDelegate";
// The assertion's lines: the calls without and with an argument.
constexpr int kWithoutArgumentLine = 22;
constexpr int kWithArgumentLine = 30;

}

// The handlers added in mainDisplayInited capture a raw pointer to this object, so they must leave
// the notification center before it is gone.
RenderPluginDelegate::~RenderPluginDelegate()
{
    GetDefaultNotificationCenter().RemoveObserver(this);
}

// The Answers* tests are asked once, here; a delegate that changes its answer later is neither
// added nor removed. An override that does not call this base version gets neither the stored
// surface nor any subscription.
void RenderPluginDelegate::mainDisplayInited(DarevDisplaySurfaceBase* surface)
{
    mainDisplaySurface = surface;
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    // The message is a pointer to a virtual method, so calling it through this reaches the derived
    // class's override. The notification's payload is ignored.
    const auto listen = [&](bool answers, const char* name, void (RenderPluginDelegate::*message)())
    {
        if (answers)
            center.AddObserver(this, name, [this, message](const void*) { (this->*message)(); });
    };
    listen(AnswersDidFinishLaunching(), kHostDidFinishLaunchingNotification, &RenderPluginDelegate::didFinishLaunching);
    listen(AnswersDidBecomeActive(), kHostDidBecomeActiveNotification, &RenderPluginDelegate::didBecomeActive);
    listen(AnswersWillResignActive(), kHostWillResignActiveNotification, &RenderPluginDelegate::willResignActive);
    listen(AnswersDidEnterBackground(), kHostDidEnterBackgroundNotification, &RenderPluginDelegate::didEnterBackground);
    listen(AnswersWillEnterForeground(), kHostWillEnterForegroundNotification,
           &RenderPluginDelegate::willEnterForeground);
    listen(AnswersWillTerminate(), kHostWillTerminateNotification, &RenderPluginDelegate::willTerminate);
}

// A null test means the message goes to every element. The loop runs over delegateArray itself, so
// a delegate must not add or remove elements while it handles a message: that could invalidate the
// iteration.
template <typename Send>
void RenderPluginArrayDelegate::callSelectorOnArray(bool (RenderPluginDelegate::*answers)() const, int line, Send send)
{
    for (const std::shared_ptr<RenderPluginDelegate>& delegate : delegateArray)
    {
        // Checked as each element is reached, so the elements before an empty one have already
        // been told when it fails.
        DAREV_HOST_ASSERT(delegate != nullptr, "only render delegates can be added to RenderPluginArrayDelegate",
                          render_plugin_delegate::kSource, line);
        if (answers == nullptr || (delegate.get()->*answers)())
            send(*delegate);
    }
}

void RenderPluginArrayDelegate::mainDisplayInited(DarevDisplaySurfaceBase* surface)
{
    // The array stores the surface for itself before its elements run. It overrides none of the
    // lifecycle tests, so this call subscribes the array to nothing unless a subclass answers
    // them.
    RenderPluginDelegate::mainDisplayInited(surface);
    // Required of every render delegate, so every element is told.
    callSelectorOnArray(nullptr, render_plugin_delegate::kWithArgumentLine,
                        [surface](RenderPluginDelegate& delegate) { delegate.mainDisplayInited(surface); });
}

// Each element gets the same params pointer in turn, so a later one sees what earlier ones changed
// and the order of delegateArray matters.
void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnBeforeMainDisplaySurfaceRecreate,
                        render_plugin_delegate::kWithArgumentLine,
                        [params](RenderPluginDelegate& delegate) { delegate.onBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate()
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnAfterMainDisplaySurfaceRecreate,
                        render_plugin_delegate::kWithoutArgumentLine,
                        [](RenderPluginDelegate& delegate) { delegate.onAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::onOrientationChange(int orientation)
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnOrientationChange, render_plugin_delegate::kWithArgumentLine,
                        [orientation](RenderPluginDelegate& delegate) { delegate.onOrientationChange(orientation); });
}

void RenderPluginArrayDelegate::onFrameResolved()
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnFrameResolved, render_plugin_delegate::kWithoutArgumentLine,
                        [](RenderPluginDelegate& delegate) { delegate.onFrameResolved(); });
}

// Separate from didBecomeActive, which arrives by notification: this one reaches an element only
// when someone calls the array, and has its own Answers* test. A delegate that answers both can
// hear of the same change twice.
void RenderPluginArrayDelegate::onDidBecomeActive()
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnDidBecomeActive, render_plugin_delegate::kWithoutArgumentLine,
                        [](RenderPluginDelegate& delegate) { delegate.onDidBecomeActive(); });
}

void RenderPluginArrayDelegate::onWillResignActive()
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnWillResignActive, render_plugin_delegate::kWithoutArgumentLine,
                        [](RenderPluginDelegate& delegate) { delegate.onWillResignActive(); });
}

void RenderPluginArrayDelegate::onDidReceiveMemoryWarning()
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnDidReceiveMemoryWarning,
                        render_plugin_delegate::kWithoutArgumentLine,
                        [](RenderPluginDelegate& delegate) { delegate.onDidReceiveMemoryWarning(); });
}

void RenderPluginArrayDelegate::onWillTerminate()
{
    callSelectorOnArray(&RenderPluginDelegate::AnswersOnWillTerminate, render_plugin_delegate::kWithoutArgumentLine,
                        [](RenderPluginDelegate& delegate) { delegate.onWillTerminate(); });
}
