#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostFolders.h"
#include "Platform/Host/HostInfoDictionary.h"
#include "Platform/Host/HostViews.h"

namespace
{
// Writes one word per callback into a single list, so a comparison checks both which callbacks
// came and their order. The word is stored before the optional hook runs, so whatever the hook
// sets off is listed after it.
class HostLifecycleRecorder : public HostApplicationDelegate
{
public:
    std::vector<std::string> calls;
    std::function<void()> onBecomeActive;

    void DidFinishLaunching(const nlohmann::json&) override { calls.push_back("launch"); }
    void DidBecomeActive() override
    {
        calls.push_back("active");
        if (onBecomeActive)
            onBecomeActive();
    }
    void WillResignActive() override { calls.push_back("resign"); }
    void DidEnterBackground() override { calls.push_back("background"); }
    void WillEnterForeground() override { calls.push_back("foreground"); }
    void WillTerminate() override { calls.push_back("terminate"); }
    void DidReceiveMemoryWarning() override
    {
        calls.push_back("memory");
        if (onMemoryWarning)
            onMemoryWarning();
    }
    std::function<void()> onMemoryWarning;
};

// Restores an environment variable as the test found it.
class HostFolderEnvironmentValue
{
public:
    // Keeps the name as a bare pointer for the destructor, so the caller must pass one that
    // outlives this object, such as a literal. Objects for the same variable must be nested, as
    // each restores what it found.
    HostFolderEnvironmentValue(const char* name, const char* value) : m_Name(name)
    {
        // The old value is copied into m_Old before setenv runs, because setenv may invalidate the
        // pointer that getenv returned.
        const char* old = std::getenv(name);
        m_Had = old != nullptr;
        if (m_Had)
            m_Old = old;
        setenv(name, value, 1);
    }
    ~HostFolderEnvironmentValue()
    {
        if (m_Had)
            setenv(m_Name, m_Old.c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::string m_Old;
    // Tells a variable that was unset from one that was set but empty; m_Old is an empty string in
    // both cases.
    bool m_Had = false;
};
} // namespace

TEST(HostDisplayLink, FiresEveryIntervalthRefreshUnlessPaused)
{
    int fired = 0;
    DisplayLink link([&] { ++fired; });
    link.SetFrameInterval(2);
    for (int i = 0; i < 6; ++i)
        link.Refresh();
    // With an interval of 2, six refreshes make 6 / 2 = 3 calls.
    EXPECT_EQ(fired, 3);

    link.SetPaused(true);
    link.Refresh();
    link.Refresh();
    EXPECT_EQ(fired, 3);

    link.SetPaused(false);
    // An interval below 1 is raised to 1, so the single refresh that follows fires and takes the
    // count from 3 to 4.
    link.SetFrameInterval(0);
    EXPECT_EQ(link.GetFrameInterval(), 1);
    link.Refresh();
    EXPECT_EQ(fired, 4);
}

TEST(HostApplicationLoop, LaunchActivatesAndBlocksRunOnTheFollowingTurn)
{
    HostLifecycleRecorder recorder;
    HostApplication application(recorder, true);
    application.Launch();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"launch", "active"}));

    std::vector<int> order;
    // Block 1 posts block 3 while the queue is being run. A turn runs just the blocks that were
    // waiting when it began, so 1 and 2 run now and 3 in the next turn; otherwise a block that
    // posts itself again could keep a turn from ending.
    application.Post([&] {
        order.push_back(1);
        application.Post([&] { order.push_back(3); });
    });
    application.Post([&] { order.push_back(2); });
    application.RunOneTurn();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    application.RunOneTurn();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(HostApplicationLoop, FocusChangesAreToldOnceEach)
{
    HostLifecycleRecorder recorder;
    HostApplication application(recorder, true);
    application.Launch();
    recorder.calls.clear();

    // Two losses and two gains give four words. The second loss must not repeat "resign", and
    // "active" must come once, after "foreground", though there are two gains.
    application.FocusLost(false);
    application.FocusLost(true);
    application.FocusGained(true);
    application.FocusGained(false);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"resign", "background", "foreground", "active"}));

    application.RequestTerminate();
    application.RunOneTurn();
    EXPECT_TRUE(application.IsTerminated());
    EXPECT_EQ(recorder.calls.back(), "terminate");
}

TEST(HostApplicationLoop, TerminationSignalEndsRunWithStatusZero)
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the thread checker delivers a raised signal late, at times never, to a loop that sleeps";
#endif
#endif
    HostLifecycleRecorder recorder;
    HostApplication application(recorder, true);
    // Raising the signal inside the second tick puts it in the middle of a turn. A count that
    // stays at 2 shows that the loop stopped before another refresh.
    int ticks = 0;
    DisplayLink link([&] {
        if (++ticks == 2)
            std::raise(SIGTERM);
    });
    application.AddDisplayLink(&link);
    // Launch is not called here: Run does it, which is where "launch" and "active" in the list
    // come from.
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"launch", "active", "terminate"}));
}

// SIGUSR1 is the system's memory warning: signals between two turns make one warning, told at
// the next turn.
TEST(HostApplicationLoop, MemoryWarningSignalIsToldAtTheNextTurn)
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the thread checker delivers a raised signal late, at times never, to a loop that sleeps";
#endif
#endif
    HostLifecycleRecorder recorder;
    HostApplication application(recorder, true);
    // The hook runs during activation, before the first turn. Both signals are pending by then,
    // yet the expected list holds a single "memory".
    recorder.onBecomeActive = [] {
        std::raise(SIGUSR1);
        std::raise(SIGUSR1);
    };
    // This request is the one thing that ends the loop here; without a warning told, Run would not
    // return.
    recorder.onMemoryWarning = [&] { application.RequestTerminate(); };
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"launch", "active", "memory", "terminate"}));
}

// The program catches SIGUSR1 first thing: a warning before any loop runs is told at the first
// turn, and one after the loop has ended is only counted. A child process runs it, so a warning
// that ended the process would show in its status.
TEST(HostApplicationLoop, MemoryWarningsBeforeAndAfterTheLoopDoNotEndTheProcess)
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the thread checker delivers a raised signal late, at times never, to a loop that sleeps";
#endif
#endif
    // The child leaves through _exit on its path, so it neither goes on to run the remaining tests
    // nor flushes output buffers copied from the parent.
    const pid_t child = fork();
    if (child == 0)
    {
        // The default action of SIGUSR1 ends a process, so the handler has to be in place before
        // the raise below, while no HostApplication exists yet.
        HostApplication::CatchMemoryWarnings();
        std::raise(SIGUSR1);
        HostLifecycleRecorder recorder;
        HostApplication application(recorder, true);
        recorder.onMemoryWarning = [&] { application.RequestTerminate(); };
        application.Run();
        // Raised before the list is compared, so the check also shows that a late warning adds no
        // second "memory".
        std::raise(SIGUSR1);
        const bool told = recorder.calls == std::vector<std::string>{"launch", "active", "memory", "terminate"};
        _exit(told ? 0 : 3);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only for a child that exited by itself, so this is asserted
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A child process whose first turn never ends (a frame stuck in a loop): the parent sends the
// signals and reads the status. The first signal only asks; the loop cannot serve it.
int RunStuckLoopAndSignal(int signalNumber, int signalCount, int secondsBeforeLast)
{
    // The pipe lets the child say that it is inside the stuck turn. Signals sent earlier could
    // arrive during launch and test something else.
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        close(ready[0]);
        HostLifecycleRecorder recorder;
        HostApplication application(recorder, true);
        recorder.onBecomeActive = [&]
        {
            // Posting from the activation callback makes the block part of a turn rather than of
            // the launch, which is the situation under test.
            application.Post(
                [&]
                {
                    const char byte = 1;
                    if (write(ready[1], &byte, 1) != 1)
                        _exit(90);
                    // The volatile flag is read again on each pass, which keeps the compiler from
                    // dropping a loop that has no effect.
                    for (volatile bool stuck = true; stuck;)
                        ;
                });
        };
        application.Run();
        // Reached only if Run returns, so 91 would mean that the turn was not stuck after all; 90
        // above means that the pipe could not be written.
        _exit(91);
    }
    // The parent must close its copy of the write end: if the child dies before writing, read then
    // returns 0 at the end of the pipe instead of waiting forever.
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (started)
    {
        // Sends all signals but the last: one when signalCount is 2, none when it is 1.
        for (int sent = 1; sent < signalCount; ++sent)
            kill(child, signalNumber);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Still running: a single signal only asked.
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs. Any other result means that
        // the first signal already ended it, reported as -2. A count of 1 skips the check because
        // nothing has been sent yet.
        if (signalCount == 2 && waitpid(child, &status, WNOHANG) != 0)
            return -2;
        std::this_thread::sleep_for(std::chrono::seconds(secondsBeforeLast));
        kill(child, signalNumber);
    }
    else
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Negative results cannot be mistaken for an exit status, which lies between 0 and 255: -1 is
    // a failed pipe, -2 a child gone too early, -3 one killed by a signal instead of exiting.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

TEST(HostApplicationLoop, SecondSignalEndsAStuckLoopAtOnce)
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the thread checker holds a signal back until the thread calls into it, which a stuck loop never does";
#endif
#endif
    // The status follows the shell's convention of 128 plus the signal number: SIGTERM is 15,
    // giving 143, and SIGINT is 2, giving 130. A child killed by the signal's default action would
    // give -3 instead.
    EXPECT_EQ(RunStuckLoopAndSignal(SIGTERM, 2, 0), 143);
    EXPECT_EQ(RunStuckLoopAndSignal(SIGINT, 2, 0), 130);
}

TEST(HostApplicationLoop, FirstSignalEndsATurnStuckForFiveSeconds)
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the thread checker holds a signal back until the thread calls into it, which a stuck loop never does";
#endif
#endif
    // The only signal is sent after the 200 milliseconds and kStuckTurnSeconds have passed, so the
    // turn has been stuck for longer than the limit when it arrives.
    EXPECT_EQ(RunStuckLoopAndSignal(SIGINT, 1, HostApplication::kStuckTurnSeconds), 130);
}

TEST(HostViews, NotificationCenterCallsObserversOfTheNameUntilRemoved)
{
    HostNotificationCenter center;
    int first = 0;
    int second = 0;
    // Observers are identified by address alone. The two values are equal, but the addresses
    // differ, which is what the center goes by.
    const int observerA = 0;
    const int observerB = 0;
    center.AddObserver(&observerA, "kDarevViewWillRotate", [&](const void*) { ++first; });
    // Adds 1 only when the posted object arrives unchanged, so the count checks the pointer as
    // well as the call.
    center.AddObserver(&observerB, "kDarevViewWillRotate", [&](const void* object) { second += object == &first; });
    center.AddObserver(&observerB, "kDarevViewDidRotate", [&](const void*) { second += 10; });
    center.Post("kDarevViewWillRotate", &first);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    center.RemoveObserver(&observerB, "kDarevViewWillRotate");
    center.Post("kDarevViewWillRotate", nullptr);
    center.Post("kDarevViewDidRotate", nullptr);
    EXPECT_EQ(first, 2);
    // 1 from the first post plus 10 from the did-rotate observer. The will-rotate one was removed
    // by name, while the same observer's other registration stayed.
    EXPECT_EQ(second, 11);
    // Without a name, everything registered for that observer goes, which leaves the one entry of
    // observerA.
    center.RemoveObserver(&observerB);
    EXPECT_EQ(center.GetObserverCount(), 1u);
}

TEST(HostViews, NotificationCenterHandsTheUserInfoToObserversThatTakeIt)
{
    HostNotificationCenter center;
    const int observer = 0;
    std::vector<std::string> heard;
    // Both callable shapes can listen to one name and are called in the order of registration.
    center.AddObserver(&observer, "kDarevOnOpenURL",
                       [&](const void* object, const nlohmann::json& userInfo)
                       { heard.push_back(std::string(object == &heard ? "self " : "other ") + userInfo.dump()); });
    center.AddObserver(&observer, "kDarevOnOpenURL", [&](const void*) { heard.push_back("plain"); });
    center.Post("kDarevOnOpenURL", &heard, nlohmann::json{{"url", "a:b"}});
    // A post without user info hands over a null JSON value, which dumps as "null"; the null
    // object makes the prefix "other ".
    center.Post("kDarevOnOpenURL", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"self {\"url\":\"a:b\"}", "plain", "other null", "plain"}));
}

TEST(HostViews, SystemVersionComparesNumerically)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts are compared as numbers, so 8.10 is above 8.9 although it sorts lower as text. A
    // missing part counts as 0, which makes "8" equal to "8.0".
    for (const Case& c : {Case{"8.4", "8.0", 1}, Case{"8.4", "8.4", 0}, Case{"8.10", "8.9", 1},
                          Case{"7.1.2", "8.0", -1}, Case{"8", "8.0", 0}, Case{"6.0", "6", 0}})
    {
        const int result = CompareSystemVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because only its sign is promised: for a result of 5,
        // 1 - 0 gives 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_GE(CompareSystemVersions(GetHostSystemVersion(), "8.0"), 0);
    EXPECT_LT(CompareSystemVersions(GetHostSystemVersion(), "9.0"), 0);
    EXPECT_FALSE(LoadMetalDevice());
}

// The window as the platform keeps it: views once each, last in front; a new root controller
// makes the old one disappear and itself appear; a presented controller takes the rotations the
// root's mask allows.
TEST(HostViews, TheWindowsViewsRootControllerPresentationsAndRotations)
{
    // Several controllers write into one shared log, so the order of calls between them can be
    // checked, not just the order within one.
    class RecordingController : public HostViewController
    {
    public:
        RecordingController(std::vector<std::string>& log, const char* name, unsigned mask)
            : m_Log(log), m_Name(name), m_Mask(mask)
        {
        }
        unsigned supportedInterfaceOrientations() const override { return m_Mask; }
        void viewWillAppear() override { m_Log.push_back(m_Name + " will appear"); }
        void viewDidAppear() override { m_Log.push_back(m_Name + " did appear"); }
        void viewWillDisappear() override { m_Log.push_back(m_Name + " will disappear"); }
        void viewDidDisappear() override { m_Log.push_back(m_Name + " did disappear"); }
        void willRotateToInterfaceOrientation(int o) override { m_Log.push_back(m_Name + " rotates to " + std::to_string(o)); }
        void didRotateFromInterfaceOrientation(int o) override { m_Log.push_back(m_Name + " rotated from " + std::to_string(o)); }

    private:
        std::vector<std::string>& m_Log;
        std::string m_Name;
        unsigned m_Mask;
    };

    // A copy, not a reference: the screen is shared by the process and is changed below, first
    // here and then by the rotation.
    const HostScreen savedScreen = GetMainHostScreen();
    GetMainHostScreen().bounds = {375, 667};
    HostWindow& window = GetMainHostWindow();
    window.ResetViews();
    HostView first;
    HostView second;
    window.AddSubview(&first);
    window.AddSubview(&second);
    // Adding a view that is already there moves it to the front instead of listing it twice.
    window.AddSubview(&first);
    EXPECT_EQ(window.Subviews(), (std::vector<const HostView*>{&second, &first}));

    std::vector<std::string> log;
    {
        // In a mask, bit n stands for orientation n: 2 is 1 << 1, 8 is 1 << 3, and 30 is 2 + 4 + 8
        // + 16, orientations 1 to 4.
        RecordingController portrait(log, "portrait", 2);
        auto landscape = std::make_unique<RecordingController>(log, "landscape", 8);
        RecordingController all(log, "all", 30);
        // Each answers the window's orientation when it supports it, else the first it does.
        EXPECT_EQ(window.InterfaceOrientation(), 1);
        EXPECT_EQ(landscape->interfaceOrientation(), 3);
        EXPECT_EQ(all.interfaceOrientation(), 1);

        // No root is set after ResetViews, so this controller only appears. The next call replaces
        // it, and the will and did calls of old and new interleave.
        window.SetRootViewController(&portrait);
        window.SetRootViewController(landscape.get());
        EXPECT_EQ(log, (std::vector<std::string>{"portrait will appear", "portrait did appear",
                                                 "portrait will disappear", "landscape will appear",
                                                 "portrait did disappear", "landscape did appear"}));
        log.clear();
        // Mask 8 holds orientation 3 alone, so 4 is refused and leaves no line in the log, while 3
        // passes and swaps the screen's sides.
        EXPECT_FALSE(window.AttemptRotationToOrientation(4));
        EXPECT_TRUE(window.AttemptRotationToOrientation(3));
        EXPECT_EQ(GetMainHostScreen().bounds.width, 667);
        EXPECT_TRUE(landscape->presentViewController(&all));
        // One controller is already presented, so a second is turned down.
        EXPECT_FALSE(landscape->presentViewController(&portrait));
        // Orientation 4 was refused a moment ago with landscape in front. Now mask 30 of the
        // presented controller admits it, and only that controller is told of the rotation.
        EXPECT_TRUE(window.AttemptRotationToOrientation(4));
        landscape->dismissViewController();
        EXPECT_EQ(log, (std::vector<std::string>{"landscape rotates to 3", "landscape rotated from 1", "all will appear",
                                                 "all did appear", "all rotates to 4", "all rotated from 3",
                                                 "all will disappear", "all did disappear"}));
        // A root controller that goes leaves the window without one.
        landscape.reset();
        EXPECT_EQ(window.GetRootViewController(), nullptr);
    }
    window.ResetViews();
    EXPECT_TRUE(window.Subviews().empty());
    // A new window's orientation follows the screen's sides.
    EXPECT_EQ(window.InterfaceOrientation(), 3);
    // The screen was still 667 wide from the rotations, which is why the reset window reported
    // orientation 3. Later tests need the sides put back.
    GetMainHostScreen() = savedScreen;
}

TEST(HostViews, InformationDictionaryValuesAreReadByType)
{
    // The setter hands back the dictionary it replaces, which the end of the test puts in place
    // again.
    const nlohmann::json saved = SetHostInfoDictionary({{"flag", true},
                                                       {"yes", "YES"},
                                                       {"number", 2.7},
                                                       {"text", "12"},
                                                       {"name", "LaunchScreen"},
                                                       {"list", {"a", 3, "b"}}});
    EXPECT_TRUE(HostInfoBool("flag", false));
    EXPECT_TRUE(HostInfoBool("yes", false));
    // A nonzero number counts as true. A missing key or a list cannot be read as a flag, so the
    // caller's default comes back, shown with both false and true.
    EXPECT_TRUE(HostInfoBool("number", false));
    EXPECT_FALSE(HostInfoBool("missing", false));
    EXPECT_TRUE(HostInfoBool("list", true));
    // 2.7 is cut to 2, not rounded. Text is parsed as a number and gives 0 when it holds none; the
    // default of -1 is for the missing key.
    EXPECT_EQ(HostInfoInteger("number", -1), 2);
    EXPECT_EQ(HostInfoInteger("text", -1), 12);
    EXPECT_EQ(HostInfoInteger("name", -1), 0);
    EXPECT_EQ(HostInfoInteger("missing", -1), -1);
    ASSERT_NE(HostInfoString("name"), nullptr);
    EXPECT_EQ(*HostInfoString("name"), "LaunchScreen");
    EXPECT_EQ(HostInfoString("number"), nullptr);
    // The 3 in the list is skipped rather than turned into text, and a plain string does not count
    // as a list of one.
    EXPECT_EQ(HostInfoStrings("list"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(HostInfoStrings("name").empty());
    // Anything but an object empties the dictionary.
    SetHostInfoDictionary(nlohmann::json::array());
    EXPECT_TRUE(GetHostInfoDictionary().is_object());
    EXPECT_TRUE(GetHostInfoDictionary().empty());
    SetHostInfoDictionary(saved);
}

TEST(HostViews, ForcedOrientationOfTheOtherAspectSwapsTheScreenSides)
{
    HostScreen saved = GetMainHostScreen();
    GetMainHostScreen().bounds = {375, 667};
    // Orientation 3 is wider than high, so 375 x 667 becomes 667 x 375. Orientation 4 has the same
    // aspect and must not swap again; 1 swaps back.
    GetMainHostWindow().ApplyOrientation(3);
    EXPECT_EQ(GetMainHostScreen().bounds.width, 667);
    GetMainHostWindow().ApplyOrientation(4);
    EXPECT_EQ(GetMainHostScreen().bounds.width, 667);
    GetMainHostWindow().ApplyOrientation(1);
    EXPECT_EQ(GetMainHostScreen().bounds.width, 375);
    EXPECT_EQ(GetMainHostWindow().InterfaceOrientation(), 1);
    GetMainHostWindow().ResetViews();
    GetMainHostScreen() = saved;
}

TEST(HostFolders, FollowTheBaseFolderVariablesAndExist)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "brambleton-host-folders";
    // Clears what an interrupted earlier run may have left, so the directory check below proves
    // that the getter itself created the folder.
    std::filesystem::remove_all(root);
    {
        HostFolderEnvironmentValue data("XDG_DATA_HOME", (root / "data").c_str());
        HostFolderEnvironmentValue cache("XDG_CACHE_HOME", (root / "cache").c_str());
        // The getters follow the variables as they are at each call: the next block changes them
        // and expects another library folder in the same process.
        EXPECT_EQ(GetHostDocumentsFolder(), (root / "data/brambleton/Documents").string());
        EXPECT_EQ(GetHostLibraryFolder(), (root / "data/brambleton/Library").string());
        EXPECT_EQ(GetHostCachesFolder(), (root / "cache/brambleton").string());
        EXPECT_TRUE(std::filesystem::is_directory(root / "data/brambleton/Documents"));
    }
    {
        // A relative value is not a base folder: the home folder's default applies.
        HostFolderEnvironmentValue home("HOME", root.c_str());
        HostFolderEnvironmentValue data("XDG_DATA_HOME", "relative");
        EXPECT_EQ(GetHostLibraryFolder(), (root / ".local/share/brambleton/Library").string());
    }
    std::filesystem::remove_all(root);
}

// Without HOME the folders come from the password database, never from the root folder.
TEST(HostFolders, WithoutHomeTheUsersEntryGivesTheFolders)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // The path is copied out at once, because getpwuid returns static storage that a later lookup
    // may overwrite.
    const std::filesystem::path expected = std::filesystem::path(entry->pw_dir) / ".cache/brambleton";
    // This test works in the user's real home folder. The cache folder is removed at the end only
    // if it was not there before, and remove takes a directory only when it is empty.
    const bool existed = std::filesystem::exists(expected);
    {
        // The two objects are here to save the old values and restore them later. They can only
        // set a variable, so unsetenv then really takes both away.
        HostFolderEnvironmentValue home("HOME", "");
        HostFolderEnvironmentValue cache("XDG_CACHE_HOME", "");
        unsetenv("HOME");
        unsetenv("XDG_CACHE_HOME");
        EXPECT_EQ(GetHostCachesFolder(), expected.string());
    }
    if (!existed)
        std::filesystem::remove(expected);
}

// The pictures folder: the variable, else the user-dirs entry, else ~/Pictures.
TEST(HostFolders, PicturesComeFromTheVariableTheUserDirsEntryOrTheHomeFolder)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "brambleton-host-pictures";
    std::filesystem::remove_all(root);
    // An output stream does not create folders, so the one for user-dirs.dirs must exist before
    // the loop writes there.
    std::filesystem::create_directories(root / "config");
    HostFolderEnvironmentValue home("HOME", root.c_str());
    HostFolderEnvironmentValue configuration("XDG_CONFIG_HOME", (root / "config").c_str());
    HostFolderEnvironmentValue pictures("XDG_PICTURES_DIR", (root / "set").c_str());
    EXPECT_EQ(GetHostPicturesFolder(), (root / "set").string());
    EXPECT_TRUE(std::filesystem::is_directory(root / "set"));
    // With the variable gone and no user-dirs.dirs written yet, the default under HOME applies.
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(GetHostPicturesFolder(), (root / "Pictures").string());
    // $HOME counts only as a whole name followed by a slash: "$HOME/Bilder" expands, while
    // "$HOMEWORK/x" falls back to the default.
    struct Case
    {
        std::string line;
        std::string folder;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", (root / "Bilder").string()},
        {"XDG_PICTURES_DIR=\"" + (root / "elsewhere").string() + "\"", (root / "elsewhere").string()},
        // Neither absolute nor under $HOME: the default.
        {"XDG_PICTURES_DIR=\"relative\"", (root / "Pictures").string()},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", (root / "Pictures").string()},
    };
    for (const Case& test : cases)
    {
        // Each case rewrites the file. The stream is a temporary and closes at the end of the
        // statement, so the text is on disk before the getter reads it. The comment and the music
        // entry check that other lines are passed over.
        std::ofstream(root / "config" / "user-dirs.dirs") << "# written by a test\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                                          << test.line << "\n";
        EXPECT_EQ(GetHostPicturesFolder(), test.folder) << test.line;
    }
    std::filesystem::remove_all(root);
}
