// The rigid bodies' part of the physics step and of the player loop, installed into the
// physics manager's body functions: the interpolation passes, the write-back of the simulated
// poses (parents before children) and the dispatch of the step's reports as engine messages.
#pragma once

struct PhysicsReportQueues;

// Every fixed step, after the simulation: each awake body's transform takes its simulated pose,
// depth bucket by depth bucket, and listeners hear the body's velocity.
void WriteBackRigidbodies();
// Triggers, then contacts (Enter, Exit, Stay; side A then side B), then broken joints; empties
// the queues. Immediate destruction is forbidden throughout, but for a broken joint's removal.
void ProcessPhysicsReports(PhysicsReportQueues& queues);

// Fills the physics manager's body functions: the passes above, the interpolation's, and what
// the module interface asks of rigid bodies and colliders.
void InstallPhysicsBodyFunctions();
