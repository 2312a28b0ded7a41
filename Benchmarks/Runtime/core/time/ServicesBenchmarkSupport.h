// Starts the object model for the service benchmarks, with the service managers in their
// slots, whether or not another benchmark of the program started it first.
#pragma once

void StartServicesForBenchmarks();
