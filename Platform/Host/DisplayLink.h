// The frame timer: fires its callback on every interval-th refresh of a 60 Hz display while not
// paused. The application's main loop drives the refreshes in real time; tests call Refresh.
#pragma once

#include <functional>

class DisplayLink
{
public:
    static constexpr int kRefreshRate = 60;

    explicit DisplayLink(std::function<void()> callback) : m_Callback(std::move(callback)) {}

    int GetFrameInterval() const { return m_FrameInterval; }
    // Intervals below 1 count as 1.
    void SetFrameInterval(int interval) { m_FrameInterval = interval < 1 ? 1 : interval; }
    bool IsPaused() const { return m_Paused; }
    void SetPaused(bool paused) { m_Paused = paused; }

    // One display refresh: a paused link skips it; else every interval-th refresh fires.
    void Refresh();

private:
    std::function<void()> m_Callback;
    int m_FrameInterval = 1;
    int m_RefreshesSinceFire = 0;
    bool m_Paused = false;
};
