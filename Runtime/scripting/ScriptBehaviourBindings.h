// Script-facing entry points of script components: registering ScriptBehaviour's internal
// calls. Uses ScriptBehaviour, the script messages and the internal-call registry.
#pragma once

// "RevazErevav.ScriptBehaviour::Invoke", "InvokeRepeating", "CancelInvoke",
// "set_useGUILayout", "RevazErevav.Component::SendMessage", "RevazErevav.GameObject::SendMessage".
void RegisterScriptBehaviourBindings();
