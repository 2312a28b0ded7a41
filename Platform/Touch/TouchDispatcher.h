// The window's touch delivery, fed by SDL: the left mouse button and every SDL finger are
// fingers (SDL's mouse events made from touches are ignored, the fingers themselves count),
// each change is one batch to the main view's responder, and focus loss cancels every finger.
// A touch belongs to the top-most overlay view that holds the point where it began, else to the
// main view; it goes to the main view's responder unless its overlay has a responder of its own.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Host/HostEvents.h"
#include "Platform/Touch/PlatformTouch.h"

class TouchDispatcher
{
public:
    // Registers for the host loop's events until destroyed.
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // The newest dispatcher alive, or null; destroying it makes the one before current again.
    static TouchDispatcher* Get();

    void SetMainView(const HostView* view, TouchResponder* responder);
    const HostView* GetMainView() const { return m_MainView; }
    // Off: while one finger is down, further fingers are not delivered.
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouchEnabled = enabled; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouchEnabled; }

    // Views above the main view, later ones on top; removing a view that holds touches leaves
    // those touches measured against it until they end. An overlay with a responder of its own
    // takes the touches that begin on it (once it is removed, their later phases go to no one).
    void AddOverlay(const HostView* view, TouchResponder* responder = nullptr);
    void RemoveOverlay(const HostView* view);

    // A source's fingers: SDL's touch device and finger ids, or the mouse. Locations in window
    // points, times in seconds. Unknown fingers for Move and End are ignored.
    struct FingerKey
    {
        int64_t device = 0;
        int64_t finger = 0;
        bool operator==(const FingerKey&) const = default;
    };
    static constexpr FingerKey kMouseFinger{-1, 0};
    void Begin(FingerKey key, HostPoint location, double time);
    void Move(FingerKey key, HostPoint location, double time);
    void End(FingerKey key, HostPoint location, double time);
    void CancelAll(double time);
    size_t GetLiveTouchCount() const { return m_Live.size(); }

    // The SDL road: mouse, finger and window focus events; true for the ones it used.
    bool HandleEvent(const union SDL_Event& event);

private:
    struct LiveTouch
    {
        FingerKey key;
        std::unique_ptr<PlatformTouch> touch;
        // The overlay's responder when it has one (null once that overlay is gone).
        bool ownResponder = false;
        TouchResponder* responder = nullptr;
    };
    struct OverlayResponder
    {
        const HostView* view;
        TouchResponder* responder;
    };

    LiveTouch* Find(FingerKey key);
    // The live touch of the finger moved to the location, or null for an unknown finger.
    PlatformTouch* MoveLiveTouch(FingerKey key, HostPoint location, double time);
    const HostView* ViewAt(HostPoint location) const;
    int NextTapCount(HostPoint location, double time) const;
    // Marks the others stationary, hands the batch to the responder, then forgets ended fingers.
    void Deliver(const PlatformTouch* changed, int phase);

    TouchDispatcher* m_Previous;
    const HostView* m_MainView = nullptr;
    TouchResponder* m_Responder = nullptr;
    bool m_MultipleTouchEnabled = true;
    std::vector<const HostView*> m_Overlays;
    std::vector<OverlayResponder> m_OverlayResponders;
    std::vector<LiveTouch> m_Live;
    // Where and when the last finger lifted, for tap counts.
    HostPoint m_LastTapLocation;
    double m_LastTapTime = -1.0;
    int m_LastTapCount = 0;
    ScopedHostEventHandler m_EventHandler;
};
