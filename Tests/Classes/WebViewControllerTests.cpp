// The web view controller over a platform without a web engine: every load ends on the error
// page, with the error text escaped, and closing resumes the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/WebViewController.h"
#include "Tests/Support/RecordingHostInterface.h"

TEST(WebViewController, LayoutAndTheCloseButton)
{
    WebViewController controller;
    EXPECT_EQ(controller.webView().y, 16);
    EXPECT_EQ(controller.webView().height, 432);
    EXPECT_TRUE(controller.webView().whiteBackground);
    EXPECT_EQ(controller.closeButton().y, 448);
    EXPECT_EQ(controller.closeButton().height, 32);
    EXPECT_EQ(controller.closeButton().title, "Close");
}

TEST(WebViewController, EveryLoadEndsOnTheErrorPage)
{
    struct Case
    {
        const char* address;
        const char* description;
    };
    for (const Case& c : {Case{"https://example.com/", kWebViewUnavailableDescription},
                          Case{"HTTP://example.com/", kWebViewUnavailableDescription},
                          Case{"file:///etc/passwd", kWebViewUnsupportedAddressDescription},
                          Case{"javascript:alert(1)", kWebViewUnsupportedAddressDescription}})
    {
        WebViewController controller;
        controller.load(c.address);
        EXPECT_TRUE(controller.isShown()) << c.address;
        EXPECT_EQ(controller.webView().GetShownHTML(), WebViewErrorPage(c.description)) << c.address;
    }
}

TEST(WebViewController, ErrorTextIsEscapedAndClosingResumesTheEngine)
{
    EXPECT_EQ(EscapeHTMLText("<b>"), "&lt;b&gt;");
    EXPECT_EQ(EscapeHTMLText("a & 'b' \"c\""), "a &amp; &#39;b&#39; &quot;c&quot;");
    EXPECT_EQ(WebViewErrorPage("<b>"),
              "<html><center><font size=+5 color='red'>An error occurred:<br>&lt;b&gt;</font></center></html>");

    RecordingHostInterface recording;
    WebViewController controller;
    controller.webViewDidFailLoadWithError(controller.webView(), "<script>x</script>");
    EXPECT_EQ(controller.webView().GetShownHTML(), WebViewErrorPage("<script>x</script>"));
    controller.load("https://example.com/");
    controller.load("https://example.com/");
    controller.action();
    EXPECT_FALSE(controller.isShown());
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetPaused(0)"}));
}
