// The platform's web view, a view of the host's windows. There is no web engine here: every page
// load fails, reported to the delegate with the error's description, and only HTML text given
// directly is shown. Includes nothing of the engine.
#pragma once

#include <string>

#include "Platform/Host/HostViews.h"

class WebView;

class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(WebView& webView) = 0;
    virtual void webViewDidFinishLoad(WebView& webView) = 0;
    virtual void webViewDidFailLoadWithError(WebView& webView, const std::string& description) = 0;
};

// The description of every failed page load.
inline constexpr const char* kWebViewUnavailableDescription = "Web pages cannot be shown on this system.";

// Its frame is the view's origin and bounds, in points.
class WebView : public HostView
{
public:
    bool whiteBackground = false;
    bool scalesPageToFit = false;
    // Not owned.
    WebViewDelegate* delegate = nullptr;

    // Starts the load, which fails at once.
    void loadRequest(const std::string& url);
    void loadHTMLString(const std::string& html);
    // The HTML text on show; empty until some is loaded.
    const std::string& GetShownHTML() const { return m_HTML; }

private:
    std::string m_HTML;
};
