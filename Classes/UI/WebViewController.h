// A web page over the game in a fixed-size web view with a "Close" button underneath; closing
// resumes the engine. Nothing in the host creates it: native plug-in code may. Only http and
// https addresses are loaded; anything else, and every failed load (all of them here, see
// Platform/WebView), shows the error page with the error text HTML-escaped. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/WebView/WebView.h"

// The rounded-rectangle button under the page.
struct WebViewCloseButton
{
    double x = 0, y = 0, width = 0, height = 0;
    std::string title;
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
    // Whether the web view and the button are in the key window.
    bool isShown() const { return m_Shown; }

private:
    std::unique_ptr<WebView> m_webView;
    std::unique_ptr<WebViewCloseButton> m_closeButton;
    bool m_Shown = false;
};

// "&", "<", ">", '"' and "'" as character references.
std::string EscapeHTMLText(const std::string& text);
// The error page for an error description (escaped here).
std::string WebViewErrorPage(const std::string& description);
// The description of a refused address.
inline constexpr const char* kWebViewUnsupportedAddressDescription = "unsupported URL";
