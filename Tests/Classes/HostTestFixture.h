// A host under test: a headless EGL target of the main view's pixel size, the recording engine
// side, and the application controller with its (headless) application loop, all gone with the
// test. Counts the frames the host resolved for presenting through a render delegate.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/DarevAppController.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEGL.h"
#include "Platform/Host/HostInfoDictionary.h"
#include "Tests/Support/RecordingHostInterface.h"

class PresentCountingDelegate : public RenderPluginDelegate
{
public:
    void onFrameResolved() override { ++framesResolved; }
    bool AnswersOnFrameResolved() const override { return true; }
    int framesResolved = 0;
};

// The application's information dictionary for one test; the one before comes back after it.
class ScopedHostInfoDictionary
{
public:
    explicit ScopedHostInfoDictionary(nlohmann::json info) : m_Saved(SetHostInfoDictionary(std::move(info))) {}
    ~ScopedHostInfoDictionary() { SetHostInfoDictionary(std::move(m_Saved)); }
    ScopedHostInfoDictionary(const ScopedHostInfoDictionary&) = delete;
    ScopedHostInfoDictionary& operator=(const ScopedHostInfoDictionary&) = delete;

private:
    nlohmann::json m_Saved;
};

class HostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!InitHeadlessEGLTarget(750, 1334, error))
            GTEST_SKIP() << error;
        options.viewWidth = 375;
        options.viewHeight = 667;
        options.scale = 2;
    }

    void TearDown() override
    {
        application.reset();
        controller.reset();
        ShutdownEGLTarget();
    }

    void MakeController()
    {
        controller = std::make_unique<DarevAppController>(recording, options);
        application = std::make_unique<HostApplication>(*controller, true);
        delegate = std::make_shared<PresentCountingDelegate>();
        controller->setRenderDelegate(delegate);
    }

    // Launch, then the turn that runs the scheduled second half of the start-up.
    void StartHost()
    {
        MakeController();
        application->Launch();
        application->RunOneTurn();
    }

    RecordingHostInterface recording;
    DarevAppControllerOptions options;
    std::unique_ptr<DarevAppController> controller;
    std::unique_ptr<HostApplication> application;
    std::shared_ptr<PresentCountingDelegate> delegate;
};
