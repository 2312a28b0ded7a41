/*
 * Shows a web page with a close button over the game and hands control back when it closes. The
 * constructor builds both views once; load puts them on the window and either starts the request
 * or sends a refused address down the same path as a failed load, ending in the error page. The
 * close action only removes the views, so load can show them again.
 */
#include "Classes/UI/WebViewController.h"

#include <cctype>

#include "Runtime/handheld/HostInterface.h"

namespace web_view_controller
{
bool IsWebAddress(const std::string& address)
{
    const auto startsWithNoCase = [&](const char* prefix) {
        const std::string head = address.substr(0, std::char_traits<char>::length(prefix));
        if (head.size() != std::char_traits<char>::length(prefix))
            return false;
        for (size_t i = 0; i < head.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(head[i])) != prefix[i])
                return false;
        return true;
    };
    return startsWithNoCase("http://") || startsWithNoCase("https://");
}
}

std::string EscapeHTMLText(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input, so the "&" of an inserted reference is not escaped again: "a<b"
    // gives "a&lt;b".
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Callers pass the raw description; one escaped beforehand would show its references as text.
std::string WebViewErrorPage(const std::string& description)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHTMLText(description) +
           "</font></center></html>";
}

WebViewController::WebViewController()
    : m_webView(std::make_unique<WebView>()), m_closeButton(std::make_unique<WebViewCloseButton>())
{
    // The page ends at 16 + 432 = 448, where the button begins; change them together.
    m_webView->origin = {0, 16};
    m_webView->bounds = {320, 432};
    m_webView->whiteBackground = true;
    m_webView->scalesPageToFit = true;
    m_webView->delegate = this;
    m_closeButton->origin = {0, 448};
    m_closeButton->bounds = {320, 32};
    m_closeButton->title = "Close";
    m_closeButton->action = [this] { action(); };
}

WebViewController::~WebViewController()
{
    // The views are members and outlive this body, so they can still be detached from the delegate
    // and the window here.
    m_webView->delegate = nullptr;
    GetMainHostWindow().RemoveSubview(m_webView.get());
    GetMainHostWindow().RemoveSubview(m_closeButton.get());
}

bool WebViewController::isShown() const
{
    const HostWindow& window = GetMainHostWindow();
    return window.HasSubview(m_webView.get()) && window.HasSubview(m_closeButton.get());
}

void WebViewController::load(const std::string& address)
{
    // Shown again on a second load: the views move to the front, they are not duplicated.
    HostWindow& window = GetMainHostWindow();
    window.AddSubview(m_webView.get());
    window.AddSubview(m_closeButton.get());
    GetHostStatusBar().hidden = false;
    // Other schemes (files, script URLs, custom handlers) are never opened from here.
    if (!web_view_controller::IsWebAddress(address))
    {
        // The views are already on the window, so the refusal is visible and can be closed.
        webViewDidFailLoadWithError(*m_webView, kWebViewUnsupportedAddressDescription);
        return;
    }
    m_webView->loadRequest(address);
}

void WebViewController::action()
{
    GetMainHostWindow().RemoveSubview(m_webView.get());
    GetMainHostWindow().RemoveSubview(m_closeButton.get());
    GetHostStatusBar().hidden = true;
    // Without a host interface there is no engine to resume, and the views still close.
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetPaused(false);
}

void WebViewController::webViewDidFailLoadWithError(WebView& webView, const std::string& description)
{
    webView.loadHTMLString(WebViewErrorPage(description));
}
