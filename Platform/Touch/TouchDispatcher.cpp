/*
 * Turns SDL mouse, finger and window events into batches of touches for responders. HandleEvent
 * translates an event into Begin, Move, End or CancelAll, which work on the shared list of live
 * touches; the first three pass through Deliver, which updates phases, calls one responder and
 * drops ended touches. A touch's view is fixed in Begin, so a finger that slides off an overlay
 * still belongs to it. The main responder must be set before a touch is accepted, even one that
 * lands on an overlay with its own responder.
 */
#include "Platform/Touch/TouchDispatcher.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace
{
// Head of a chain of dispatchers linked through m_Previous.
TouchDispatcher* gTouchDispatcher = nullptr;

// A finger that comes down this soon and this close after the last one lifted counts one more tap.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 20.0;

// SDL stamps events in milliseconds: 1500 becomes 1.5.
double SDLEventSeconds(const SDL_Event& event)
{
    return event.common.timestamp / 1000.0;
}

// The right and bottom edges are outside, so views side by side never both hold a point: with
// origin 0 and width 100, 99.5 is in and 100 is not.
bool TouchViewHolds(const HostView& view, HostPoint location)
{
    return location.x >= view.origin.x && location.y >= view.origin.y &&
           location.x < view.origin.x + view.bounds.width && location.y < view.origin.y + view.bounds.height;
}
} // namespace

TouchDispatcher::TouchDispatcher()
    : m_Previous(gTouchDispatcher), m_EventHandler([this](const SDL_Event& event) { return HandleEvent(event); })
{
    gTouchDispatcher = this;
}

TouchDispatcher::~TouchDispatcher()
{
    // Only the current dispatcher hands the place back, so they are to be destroyed newest first.
    if (gTouchDispatcher == this)
        gTouchDispatcher = m_Previous;
}

TouchDispatcher* TouchDispatcher::Get()
{
    return gTouchDispatcher;
}

void TouchDispatcher::SetMainView(const HostView* view, TouchResponder* responder)
{
    m_MainView = view;
    m_Responder = responder;
}

void TouchDispatcher::AddOverlay(const HostView* view, TouchResponder* responder)
{
    // Adding a view again moves it to the top and replaces its responder; touches already held by
    // the old responder are cut off from it.
    RemoveOverlay(view);
    m_Overlays.push_back(view);
    if (responder != nullptr)
        m_OverlayResponders.push_back({view, responder});
}

void TouchDispatcher::RemoveOverlay(const HostView* view)
{
    std::erase(m_Overlays, view);
    std::erase_if(m_OverlayResponders, [view](const OverlayResponder& overlay) { return overlay.view == view; });
    // ownResponder stays true, so Deliver finds null for these touches and does not fall back to
    // the main responder.
    for (LiveTouch& live : m_Live)
        if (live.ownResponder && live.touch->view == view)
            live.responder = nullptr;
}

// The result points into m_Live and holds only until that list changes.
TouchDispatcher::LiveTouch* TouchDispatcher::Find(FingerKey key)
{
    for (LiveTouch& live : m_Live)
    {
        if (live.key == key)
            return &live;
    }
    return nullptr;
}

const HostView* TouchDispatcher::ViewAt(HostPoint location) const
{
    for (auto it = m_Overlays.rbegin(); it != m_Overlays.rend(); ++it)
    {
        if (TouchViewHolds(**it, location))
            return *it;
    }
    // No bounds test here: a point outside the window still gets the main view.
    return m_MainView;
}

int TouchDispatcher::NextTapCount(HostPoint location, double time) const
{
    const bool soon = m_LastTapTime >= 0.0 && time - m_LastTapTime <= kMultiTapInterval;
    const bool near = std::hypot(location.x - m_LastTapLocation.x, location.y - m_LastTapLocation.y) <= kMultiTapDistance;
    return soon && near ? m_LastTapCount + 1 : 1;
}

void TouchDispatcher::Begin(FingerKey key, HostPoint location, double time)
{
    // Ignored without a main responder, for a finger already down, and for a second finger while
    // multiple touch is off.
    if (m_Responder == nullptr || Find(key) != nullptr || (!m_MultipleTouchEnabled && !m_Live.empty()))
        return;
    // Allocated on its own so that its address stays the same while m_Live grows or shifts.
    auto touch = std::make_unique<PlatformTouch>();
    touch->view = ViewAt(location);
    touch->windowLocation = touch->previousWindowLocation = location;
    touch->tapCount = NextTapCount(location, time);
    touch->timestamp = time;
    const PlatformTouch* changed = touch.get();
    LiveTouch live{key, std::move(touch)};
    for (const OverlayResponder& overlay : m_OverlayResponders)
        if (overlay.view == changed->view)
        {
            live.ownResponder = true;
            live.responder = overlay.responder;
        }
    // The touch must be in the list first, since Deliver builds the batch and finds the responder
    // from it.
    m_Live.push_back(std::move(live));
    Deliver(changed, kPlatformTouchBegan);
}

PlatformTouch* TouchDispatcher::MoveLiveTouch(FingerKey key, HostPoint location, double time)
{
    LiveTouch* live = Find(key);
    if (live == nullptr)
        return nullptr;
    PlatformTouch& touch = *live->touch;
    // Saved before the overwrite, so the pair spans exactly this one change.
    touch.previousWindowLocation = touch.windowLocation;
    touch.windowLocation = location;
    touch.timestamp = time;
    return &touch;
}

void TouchDispatcher::Move(FingerKey key, HostPoint location, double time)
{
    if (PlatformTouch* touch = MoveLiveTouch(key, location, time))
        Deliver(touch, kPlatformTouchMoved);
}

void TouchDispatcher::End(FingerKey key, HostPoint location, double time)
{
    PlatformTouch* moved = MoveLiveTouch(key, location, time);
    if (moved == nullptr)
        return;
    PlatformTouch& touch = *moved;
    // Recorded before Deliver, which destroys the touch. The time and distance of the next tap are
    // measured from this lift, not from where the finger came down.
    m_LastTapLocation = location;
    m_LastTapTime = time;
    m_LastTapCount = touch.tapCount;
    Deliver(&touch, kPlatformTouchEnded);
}

void TouchDispatcher::CancelAll(double time)
{
    if (m_Live.empty())
        return;
    // All touches are marked cancelled before the first call, so each responder sees the whole
    // batch in its final state.
    PlatformTouchSet all;
    for (LiveTouch& live : m_Live)
    {
        live.touch->phase = kPlatformTouchCancelled;
        live.touch->previousWindowLocation = live.touch->windowLocation;
        live.touch->timestamp = time;
        all.push_back(live.touch.get());
    }
    // Each responder hears of its own touches.
    PlatformTouchSet mainTouches;
    for (const LiveTouch& live : m_Live)
        if (!live.ownResponder)
            mainTouches.push_back(live.touch.get());
    if (m_Responder != nullptr && !mainTouches.empty())
        m_Responder->TouchesCancelled(mainTouches, all);
    // The main responder gets its touches in one call; overlay responders get one call per touch.
    for (const LiveTouch& live : m_Live)
        if (live.ownResponder && live.responder != nullptr)
            live.responder->TouchesCancelled(PlatformTouchSet{live.touch.get()}, all);
    // Cleared only after the calls, as the batches point to touches this list owns.
    m_Live.clear();
    // The next finger starts again at one tap.
    m_LastTapTime = -1.0;
}

// If finger A moved last and finger B moves now, A turns stationary and B moved, and the batch
// lists both.
void TouchDispatcher::Deliver(const PlatformTouch* changed, int phase)
{
    PlatformTouchSet all;
    TouchResponder* responder = m_Responder;
    for (LiveTouch& live : m_Live)
    {
        PlatformTouch& touch = *live.touch;
        if (&touch == changed)
        {
            touch.phase = phase;
            if (live.ownResponder)
                responder = live.responder;
        }
        else if (touch.phase == kPlatformTouchBegan || touch.phase == kPlatformTouchMoved)
            touch.phase = kPlatformTouchStationary;
        all.push_back(&touch);
    }
    const PlatformTouchSet touches{changed};
    if (responder != nullptr)
    {
        if (phase == kPlatformTouchBegan)
            responder->TouchesBegan(touches, all);
        else if (phase == kPlatformTouchMoved)
            responder->TouchesMoved(touches, all);
        else
            responder->TouchesEnded(touches, all);
    }
    // Ended touches go after the call, so their pointers are valid during it, and they go even
    // when no responder was there to hear.
    std::erase_if(m_Live, [](const LiveTouch& live) { return live.touch->phase == kPlatformTouchEnded; });
}

// Window events get through without a responder, so losing focus still clears the live touches.
// Presses and finger events count as used even if Begin, Move or End ignores them.
bool TouchDispatcher::HandleEvent(const SDL_Event& event)
{
    // Without a view to deliver to, the input is left to whoever else listens.
    if (m_Responder == nullptr && event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // Touches reach us as fingers; SDL's mouse copies of them would count twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        const HostPoint location{static_cast<double>(event.button.x), static_cast<double>(event.button.y)};
        if (event.type == SDL_MOUSEBUTTONDOWN)
            Begin(kMouseFinger, location, SDLEventSeconds(event));
        else
            End(kMouseFinger, location, SDLEventSeconds(event));
        return true;
    }
    case SDL_MOUSEMOTION:
        // Motion without the left button held is hovering, not a touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0)
            return false;
        Move(kMouseFinger, {static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)},
             SDLEventSeconds(event));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // The main view's size turns fractions into points: 0.5 across a width of 800 gives 400.
        if (m_MainView == nullptr)
            return false;
        // SDL gives fingers in window fractions; the main view fills the window.
        const HostPoint location{event.tfinger.x * m_MainView->bounds.width, event.tfinger.y * m_MainView->bounds.height};
        // Finger ids are told apart per device, so both ids make the key.
        const FingerKey key{event.tfinger.touchId, event.tfinger.fingerId};
        if (event.type == SDL_FINGERDOWN)
            Begin(key, location, SDLEventSeconds(event));
        else if (event.type == SDL_FINGERMOTION)
            Move(key, location, SDLEventSeconds(event));
        else
            End(key, location, SDLEventSeconds(event));
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            CancelAll(SDLEventSeconds(event));
        // Reported as unused, so other listeners still see the window event.
        return false;
    default: return false;
    }
}
