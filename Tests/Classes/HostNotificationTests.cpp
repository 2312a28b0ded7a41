// The application controller's notifications, opened URLs, launch options and memory warning, as
// the application loop delivers them; the process's uncaught-exception handler and the console's
// copy to the system log.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/HostEnvironment.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Host/SystemLog.h"
#include "Runtime/core/logging/Console.h"
#include "Tests/Classes/HostTestFixture.h"

namespace
{
// RecordSystemLog is handed the text and nothing else, so it has to keep its records in a global.
// A test clears it before use.
std::vector<std::string> gSystemLogRecords;

void RecordSystemLog(const char* text)
{
    gSystemLogRecords.push_back(text);
}

// A death test sees nothing of the dying process but its standard error, so the log has to be
// written there to be matched.
void SystemLogToStandardError(const char* text)
{
    std::fputs(text, stderr);
}

// Keeps the calls that begin with one of the two prefixes; the second also covers
// RegisterDeviceTokenFailed. The input and frame calls that a turn records as well are dropped, so
// the lists compared don't depend on how many frames ran.
std::vector<std::string> EngineNotificationCalls(const std::vector<std::string>& calls)
{
    std::vector<std::string> kept;
    for (const std::string& call : calls)
        if (call.rfind("Receive", 0) == 0 || call.rfind("RegisterDeviceToken", 0) == 0)
            kept.push_back(call);
    return kept;
}
} // namespace

TEST_F(HostTest, LaunchOptionsHandTheirNotificationsToTheEngineBeforeItStarts)
{
    MakeController();
    application->SetLaunchOptions({{"localNotification", {{"alertBody", "L"}}},
                                   {"remoteNotification", {{"aps", {{"alert", "R"}}}}}});
    testing::internal::CaptureStdout();
    application->Launch();
    testing::internal::GetCapturedStdout();
    // Guards the begin() + 4 below: with fewer calls the range would run past the end of the list.
    ASSERT_GE(recording.calls.size(), 4u);
    // The local notification comes before the remote one, and both before InitEngine. That way the
    // engine already has them when its first code asks what it was launched with.
    EXPECT_EQ(std::vector<std::string>(recording.calls.begin(), recording.calls.begin() + 4),
              (std::vector<std::string>{"ReceiveLocalNotification {\"alertBody\":\"L\"}",
                                        "ReceiveRemoteNotification {\"aps\":{\"alert\":\"R\"}}", "SetTouchViewMode",
                                        "InitEngine"}));
}

TEST_F(HostTest, NotificationsAndURLsArePostedThenHandedToTheEngine)
{
    StartHost();
    // Its value is unused; the address is the key under which the observers are added and removed.
    const int observer = 0;
    std::vector<std::string> posted;
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    for (const char* name : {kDarevDidReceiveLocalNotification, kDarevDidReceiveRemoteNotification,
                             kDarevDidRegisterForRemoteNotificationsWithDeviceToken,
                             kDarevDidFailToRegisterForRemoteNotificationsWithError, kDarevOnOpenURL})
        center.AddObserver(&observer, name,
                           [&, name](const void* object, const nlohmann::json& userInfo)
                           {
                               // Each notification has to come from the controller. Any other
                               // sender puts (other) into the text and fails the comparison.
                               posted.push_back(std::string(name) + (object == controller.get() ? " " : " (other) ") +
                                                userInfo.dump());
                           });
    recording.calls.clear();
    application->ReceiveLocalNotification({{"alertBody", "L"}});
    application->ReceiveRemoteNotification({{"aps", {{"alert", "R"}}}});
    // The observers get the two bytes as the numbers 10 and 255, the engine as the hexadecimal
    // text 0aff, with two digits for a byte.
    application->ReceiveDeviceToken({0x0a, 0xff});
    application->ReceiveRegistrationFailure("no network");
    // Without a source and an annotation the posted dictionary holds the url alone. The next call
    // has both, and its keys come out in alphabetical order because nlohmann::json sorts them.
    application->ReceiveOpenURL("brambleton://map", std::nullopt, nullptr);
    application->ReceiveOpenURL("brambleton://title", "mail", {{"from", "x"}});
    // Told at the next turn, as the platform tells them.
    EXPECT_TRUE(posted.empty());
    application->RunOneTurn();
    // The observers write into a local list, so they must be gone before the test ends.
    center.RemoveObserver(&observer);

    EXPECT_EQ(posted, (std::vector<std::string>{
                          "kDarevDidReceiveLocalNotification {\"alertBody\":\"L\"}",
                          "kDarevDidReceiveRemoteNotification {\"aps\":{\"alert\":\"R\"}}",
                          "kDarevDidRegisterForRemoteNotificationsWithDeviceToken {\"bytes\":[10,255],\"subtype\":null}",
                          "kDarevDidFailToRegisterForRemoteNotificationsWithError {\"localizedDescription\":\"no network\"}",
                          "kDarevOnOpenURL {\"url\":\"brambleton://map\"}",
                          "kDarevOnOpenURL "
                          "{\"annotation\":{\"from\":\"x\"},\"sourceApplication\":\"mail\",\"url\":\"brambleton://title\"}"}));
    EXPECT_EQ(EngineNotificationCalls(recording.calls),
              (std::vector<std::string>{"ReceiveLocalNotification {\"alertBody\":\"L\"}",
                                        "ReceiveRemoteNotification {\"aps\":{\"alert\":\"R\"}}",
                                        "RegisterDeviceToken 0aff", "RegisterDeviceTokenFailed no network"}));
    EXPECT_TRUE(controller->applicationOpenURL("brambleton://map", std::nullopt, nullptr));
}

TEST_F(HostTest, AMemoryWarningIsToldAtTheNextTurnAndPrintsItsLine)
{
    StartHost();
    application->ReceiveMemoryWarning();
    // Capturing starts after the warning was received, so the line can be found only if it is
    // printed during the turn.
    testing::internal::CaptureStdout();
    application->RunOneTurn();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING -> applicationDidReceiveMemoryWarning()\n"),
              std::string::npos);
}

TEST(HostEnvironment, TheConsoleHookCopiesEachLineToTheSystemLogAndPrintsItToo)
{
    gSystemLogRecords.clear();
    const SystemLogSink previous = SetSystemLogSink(RecordSystemLog);
    // The hook adds a copy and does not replace the printing: the same formatted line is expected
    // in the log and on standard output.
    SetConsolePrinterHook(DarevLogToSystemLog);
    testing::internal::CaptureStdout();
    PrintConsole("line %d\n", 7);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Hook and sink belong to the whole process. The hook goes first, so nothing printed in
    // between reaches a sink that is being changed.
    SetConsolePrinterHook(nullptr);
    SetSystemLogSink(previous);
    EXPECT_EQ(gSystemLogRecords, (std::vector<std::string>{"line 7\n"}));
    EXPECT_EQ(printed, "line 7\n");
}

// The handler sees the exception before the process ends; the standard handler it replaced then
// ends the process.
TEST(HostEnvironmentDeathTest, AnUncaughtExceptionIsLoggedWithItsTypeMessageAndStack)
{
    // In this style the child process starts the program anew and runs just this test, instead of
    // forking one that may already have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so the sink and the handler it sets don't have to be undone
    // here. The pattern wants the exception's type and message, then a stack line ending in an
    // address in brackets, and after that the C++ library's own message, which shows that the
    // replaced handler still ran.
    EXPECT_DEATH(
        {
            SetSystemLogSink(SystemLogToStandardError);
            DarevInitHostEnvironment();
            // Nothing catches on a thread of its own.
            std::thread([] { throw std::runtime_error("the cellar flooded"); }).join();
        },
        "Uncaught exception: std::runtime_error: the cellar flooded\n[^\n]*\\[0x[0-9a-f]+\\]\n.*"
        "terminate called after throwing an instance of 'std::runtime_error'");
}
