// Native render plug-ins and their event callbacks: IssueRenderPluginEvent calls each
// registered callback, in registration order, between the real device's
// BeforePluginEvent and AfterPluginEvent.
#pragma once

using RenderPluginEventCallback = void (*)(int eventId);

// A null callback registers a plug-in without events. Registering one twice keeps one entry.
void RegisterRenderPlugin(RenderPluginEventCallback callback);
void UnregisterRenderPlugin(RenderPluginEventCallback callback);

// Nothing when no device exists.
void IssueRenderPluginEvent(int eventId);
