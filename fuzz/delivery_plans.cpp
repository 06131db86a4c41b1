// Delivery plans drawn from a small generator seeded with a hash of the stream.
#include "delivery_plans.h"

#include <cstdint>

namespace {

std::uint64_t HashOf(std::string_view stream) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char byte : stream) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
  }
  return hash;
}

// splitmix64: small, fast, and good enough to scatter chunk sizes and pauses.
struct Generator {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
};

DeliveryPlan EveryByte(std::size_t size, bool pauses) {
  return DeliveryPlan(size, Chunk{1, pauses});
}

// Chunks of 1 to 8 bytes, now and then longer, each followed by a pause with the chance
// `pauseOneIn` (0: never).
DeliveryPlan RandomChunks(std::size_t size, Generator& generator, std::size_t pauseOneIn) {
  DeliveryPlan plan;
  std::size_t left = size;
  while (left > 0) {
    const std::size_t most = generator.Below(8) == 0 ? 64 : 8;
    std::size_t bytes = 1 + generator.Below(most);
    bytes = bytes < left ? bytes : left;
    const bool pause = pauseOneIn != 0 && generator.Below(pauseOneIn) == 0;
    plan.push_back(Chunk{bytes, pause});
    left -= bytes;
  }
  return plan;
}

}  // namespace

std::vector<DeliveryPlan> SteadyPlans(std::string_view stream) {
  Generator generator{HashOf(stream)};
  std::vector<DeliveryPlan> plans;
  plans.push_back(stream.empty() ? DeliveryPlan{} : DeliveryPlan{Chunk{stream.size(), false}});
  plans.push_back(EveryByte(stream.size(), false));
  plans.push_back(RandomChunks(stream.size(), generator, 0));
  plans.push_back(RandomChunks(stream.size(), generator, 0));
  return plans;
}

std::vector<DeliveryPlan> PausingPlans(std::string_view stream) {
  Generator generator{HashOf(stream) ^ 0x5DEECE66Dull};
  std::vector<DeliveryPlan> plans;
  plans.push_back(EveryByte(stream.size(), true));
  plans.push_back(RandomChunks(stream.size(), generator, 2));
  plans.push_back(RandomChunks(stream.size(), generator, 5));
  return plans;
}
