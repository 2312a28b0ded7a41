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

std::string WebViewErrorPage(const std::string& description)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHTMLText(description) +
           "</font></center></html>";
}

WebViewController::WebViewController()
    : m_webView(std::make_unique<WebView>()), m_closeButton(std::make_unique<WebViewCloseButton>())
{
    m_webView->x = 0;
    m_webView->y = 16;
    m_webView->width = 320;
    m_webView->height = 432;
    m_webView->whiteBackground = true;
    m_webView->scalesPageToFit = true;
    m_webView->delegate = this;
    *m_closeButton = WebViewCloseButton{0, 448, 320, 32, "Close"};
}

WebViewController::~WebViewController()
{
    m_webView->delegate = nullptr;
}

void WebViewController::load(const std::string& address)
{
    // Shown again on a second load: the views move, they are not duplicated.
    m_Shown = true;
    // Other schemes (files, script URLs, custom handlers) are never opened from here.
    if (!web_view_controller::IsWebAddress(address))
    {
        webViewDidFailLoadWithError(*m_webView, kWebViewUnsupportedAddressDescription);
        return;
    }
    m_webView->loadRequest(address);
}

void WebViewController::action()
{
    m_Shown = false;
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetPaused(false);
}

void WebViewController::webViewDidFailLoadWithError(WebView& webView, const std::string& description)
{
    webView.loadHTMLString(WebViewErrorPage(description));
}
