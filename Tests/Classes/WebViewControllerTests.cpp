// The web view controller over a platform without a web engine: every load ends on the error
// page, with the error text escaped; the page and its button sit on the key window while shown,
// and closing takes them off and resumes the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/WebViewController.h"
#include "Platform/Host/HostViews.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace web_view_controller_tests
{
// The window and the status bar as a new application has them, put back afterwards.
class WebViewControllerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        GetMainHostWindow().ResetViews();
        GetHostStatusBar() = HostStatusBar();
    }
};
}

using namespace web_view_controller_tests;

TEST(WebViewController, LayoutAndTheCloseButton)
{
    WebViewController controller;
    EXPECT_EQ(controller.webView().origin.y, 16);
    EXPECT_EQ(controller.webView().bounds.width, 320);
    EXPECT_EQ(controller.webView().bounds.height, 432);
    EXPECT_TRUE(controller.webView().whiteBackground);
    EXPECT_TRUE(controller.webView().scalesPageToFit);
    const WebViewCloseButton& button = controller.closeButton();
    EXPECT_EQ(button.origin.y, 448);
    EXPECT_EQ(button.bounds.height, 32);
    EXPECT_EQ(button.title, "Close");
    EXPECT_EQ(button.buttonType, 1);
    EXPECT_TRUE(button.clearBackground);
    EXPECT_EQ(button.controlEvents, 64);
}

TEST_F(WebViewControllerTest, EveryLoadEndsOnTheErrorPage)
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
    // A controller that goes takes its views off the window.
    EXPECT_TRUE(GetMainHostWindow().Subviews().empty());
}

TEST_F(WebViewControllerTest, ErrorTextIsEscapedAndClosingResumesTheEngine)
{
    EXPECT_EQ(EscapeHTMLText("<b>"), "&lt;b&gt;");
    EXPECT_EQ(EscapeHTMLText("a & 'b' \"c\""), "a &amp; &#39;b&#39; &quot;c&quot;");
    EXPECT_EQ(WebViewErrorPage("<b>"),
              "<html><center><font size=+5 color='red'>An error occurred:<br>&lt;b&gt;</font></center></html>");

    RecordingHostInterface recording;
    recording.pauseState = 2;
    GetHostStatusBar().hidden = true;
    WebViewController controller;
    controller.webViewDidFailLoadWithError(controller.webView(), "<script>x</script>");
    EXPECT_EQ(controller.webView().GetShownHTML(), WebViewErrorPage("<script>x</script>"));

    // A second load moves the views to the front: the window holds each once, the page under
    // its button, and the status bar shows while they do.
    const HostView other;
    controller.load("https://example.com/");
    GetMainHostWindow().AddSubview(&other);
    controller.load("https://example.com/");
    EXPECT_EQ(GetMainHostWindow().Subviews(),
              (std::vector<const HostView*>{&other, &controller.webView(), &controller.closeButton()}));
    EXPECT_FALSE(GetHostStatusBar().hidden);

    // The button's touch closes, and resumes the engine whoever paused it.
    controller.closeButton().touchUpInside();
    EXPECT_FALSE(controller.isShown());
    EXPECT_EQ(GetMainHostWindow().Subviews(), (std::vector<const HostView*>{&other}));
    EXPECT_TRUE(GetHostStatusBar().hidden);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetPaused(0)"}));
}
