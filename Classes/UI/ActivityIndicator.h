// The loading indicator shown in the middle of the launch picture while the first level loads
// ("Darev_LoadingActivityIndicatorStyle"; a negative style means none). One at a time. It keeps
// what the platform's spinner would show (parent, style, scale, animating, centre); nothing is
// drawn. Main thread only.
#pragma once

struct HostView;

class ActivityIndicator
{
public:
    // The shown indicator, or null.
    static ActivityIndicator* Instance();

    // Remembers the parent and starts animating.
    void show(HostView* parent);
    // The centre follows the parent's size.
    void layoutSubviews();

    HostView* parent() const { return _parent; }
    int style() const { return m_Style; }
    double contentScaleFactor() const { return m_ContentScale; }
    bool isAnimating() const { return m_Animating; }
    double centerX() const { return m_CenterX; }
    double centerY() const { return m_CenterY; }

private:
    friend void ShowActivityIndicator(HostView* parent, int style);

    HostView* _parent = nullptr;
    int m_Style = 0;
    double m_ContentScale = 1;
    bool m_Animating = false;
    double m_CenterX = 0;
    double m_CenterY = 0;
};

// Nothing when an indicator exists or the style is negative.
void ShowActivityIndicator(HostView* parent, int style);
// Stops, removes and releases the indicator, if any.
void HideActivityIndicator();
