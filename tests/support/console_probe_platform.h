// What the console probe does in its own way on each platform; each defines it in a file of
// its own, linked with the probe.
#pragma once

// Makes sure a crash the probe raises on purpose writes no core file.
void LeaveNoCoreFile();
