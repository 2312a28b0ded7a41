// A web page over the game in a fixed-size web view with a "Close" button underneath, both on
// the key window with the status bar shown; closing takes them off, hides the status bar and
// resumes the engine. Nothing in the host creates it: native plug-in code may. Only http and
// https addresses are loaded; anything else, and every failed load (all of them here, see
// Platform/WebView), shows the error page with the error text HTML-escaped. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Host/HostViews.h"
#include "Platform/WebView/WebView.h"

// The button under the page: the platform's rounded rectangle (type 1) with a clear background,
// its frame the view's origin and bounds, and the action its target runs on touch-up-inside.
struct WebViewCloseButton : HostView
{
    static constexpr int kRoundedRectangleType = 1;
    static constexpr int kTouchUpInsideEvent = 64;

    int buttonType = kRoundedRectangleType;
    bool clearBackground = true;
    std::string title;
    int controlEvents = kTouchUpInsideEvent;
    std::function<void()> action;

    // A finger lifted inside the button.
    void touchUpInside()
    {
        if (action)
            action();
    }
};

class WebViewController : public WebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;

    // Shows the views in the key window and loads the address.
    void load(const std::string& address);
    // The close button's action: removes the views and resumes the engine.
    void action();

    void webViewDidStartLoad(WebView&) override {}
    void webViewDidFinishLoad(WebView&) override {}
    void webViewDidFailLoadWithError(WebView& webView, const std::string& description) override;

    WebView& webView() { return *m_webView; }
    const WebViewCloseButton& closeButton() const { return *m_closeButton; }
    WebViewCloseButton& closeButton() { return *m_closeButton; }
    // Whether the web view and the button are in the key window.
    bool isShown() const;

private:
    std::unique_ptr<WebView> m_webView;
    std::unique_ptr<WebViewCloseButton> m_closeButton;
};

// "&", "<", ">", '"' and "'" as character references.
std::string EscapeHTMLText(const std::string& text);
// The error page for an error description (escaped here).
std::string WebViewErrorPage(const std::string& description);
// The description of a refused address.
inline constexpr const char* kWebViewUnsupportedAddressDescription = "unsupported URL";
