// The ways a stream of bytes may reach the console: all at once, a byte at a time, or in
// chunks of any size, with or without pauses long enough for a key's timeout between them.
// The plans for a stream are drawn from a generator seeded by the stream itself, so every
// finding replays exactly.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct Chunk {
  std::size_t bytes;
  bool pauseAfter;  // nothing arrives for longer than a key's timeout after this chunk
};

using DeliveryPlan = std::vector<Chunk>;

// Plans without a pause: the stream whole, one byte at a time, and two of random chunks.
std::vector<DeliveryPlan> SteadyPlans(std::string_view stream);

// Plans with pauses: after every byte, and two of random chunks with random pauses.
std::vector<DeliveryPlan> PausingPlans(std::string_view stream);
