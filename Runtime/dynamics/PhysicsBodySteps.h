// The rigid bodies' part of the physics step, called by the physics manager's fixed step: the
// write-back of the simulated poses (parents before children) and the dispatch of the step's
// reports as engine messages. The interpolation passes are in RigidbodyInterpolation.h.
#pragma once

struct PhysicsReportQueues;

// Every fixed step, after the simulation: each awake body's transform takes its simulated pose,
// depth bucket by depth bucket, and listeners hear the body's velocity.
void WriteBackRigidbodies();
// Triggers, then contacts (Enter, Exit, Stay; side A then side B), then broken joints; empties
// the queues. Immediate destruction is forbidden throughout, but for a broken joint's removal.
void ProcessPhysicsReports(PhysicsReportQueues& queues);
