/*
 * Reports a requested page to the delegate as started, then failed, and stores given HTML before
 * reporting it finished.
 */
#include "Platform/WebView/WebView.h"

void WebView::loadRequest(const std::string&)
{
    if (delegate == nullptr)
        return;
    delegate->webViewDidStartLoad(*this);
    delegate->webViewDidFailLoadWithError(*this, kWebViewUnavailableDescription);
}

void WebView::loadHTMLString(const std::string& html)
{
    m_HTML = html;
    if (delegate != nullptr)
        delegate->webViewDidFinishLoad(*this);
}
