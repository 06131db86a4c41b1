// The key decoder on any byte stream, delivered as a terminal may deliver it: whole, a byte
// at a time, in chunks of any size, with pauses long enough for a timeout anywhere.
//
// Every key decided is one the game can read: a single code 1..255 that is never a prefix,
// or a prefix 0 or 224 with its second code, or one whole UTF-8 character, or bytes dropped.
// A queue decided as timed out never waits, every decided key takes at least one byte, and
// every byte of the stream ends up in exactly one key, so no input can leave the decoder
// stuck. A timeout only decides what was still undecided. Without pauses, every way of
// splitting the stream gives the same keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "delivery_plans.h"
#include "fuzz_check.h"
#include "utf8_reference.h"

namespace {

constexpr int kWidePrefix = 224;

bool SameKey(const DecodedKey& a, const DecodedKey& b) {
  return a.kind == b.kind && a.length == b.length && a.prefix == b.prefix && a.code == b.code;
}

bool IsCode(int code) {
  return code >= 0 && code <= 255;
}

// The properties of one decision on `queue`.
void CheckKey(const DecodedKey& key, std::string_view queue, bool timedOut) {
  switch (key.kind) {
    case KeyKind::kWaiting:
      Require(!timedOut, "a non-empty queue decided as timed out never waits");
      Require(key.length == 0, "a waiting key takes no bytes");
      return;
    case KeyKind::kCode:
      Require(IsCode(key.code) && key.code != 0 && key.code != kWidePrefix,
              "a single code is 1..255 and never a prefix");
      break;
    case KeyKind::kExtended:
      Require(key.prefix == 0 || key.prefix == kWidePrefix, "a two-code key starts with 0 or 224");
      Require(IsCode(key.code), "the second code of a two-code key is 0..255");
      break;
    case KeyKind::kCharacter: {
      const Utf8Character character = FirstCharacter(queue);
      Require(character.length == key.length && character.codepoint >= 0x80,
              "a character key is exactly one well-formed non-ASCII character");
      break;
    }
    case KeyKind::kDropped:
      break;
    default:
      Require(false, "every key is of a known kind");
  }
  Require(key.length >= 1 && key.length <= queue.size(),
          "a decided key takes at least one byte and no more than the queue holds");
  if (!timedOut) {
    Require(SameKey(DecodeKey(queue, true), key), "a timeout changes only undecided keys");
  }
}

// The stream fed to the decoder as the console's key input feeds it under `plan`: whatever
// has arrived is decoded; a key still waiting is decided as timed out once a pause has
// passed or the input has ended.
std::vector<DecodedKey> DecodeDelivered(std::string_view stream, const DeliveryPlan& plan) {
  std::vector<DecodedKey> keys;
  // A vector, whose unused capacity AddressSanitizer guards: a read past the bytes that
  // have arrived is a finding.
  std::vector<char> queue;
  std::size_t arrived = 0;
  std::size_t nextChunk = 0;
  std::size_t taken = 0;
  bool timedOut = false;
  bool ended = false;
  auto arrive = [&] {
    const std::string_view chunk = stream.substr(arrived, plan[nextChunk].bytes);
    queue.insert(queue.end(), chunk.begin(), chunk.end());
    arrived += plan[nextChunk].bytes;
    ++nextChunk;
    timedOut = false;
  };
  for (;;) {
    if (queue.empty()) {
      if (nextChunk == plan.size()) {
        break;
      }
      arrive();
      continue;
    }
    const bool decideNow = timedOut || ended;
    const std::string_view bytes(queue.data(), queue.size());
    const DecodedKey key = DecodeKey(bytes, decideNow);
    CheckKey(key, bytes, decideNow);
    if (key.kind != KeyKind::kWaiting) {
      keys.push_back(key);
      taken += key.length;
      queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(key.length));
    } else if (!timedOut && nextChunk > 0 && plan[nextChunk - 1].pauseAfter) {
      timedOut = true;
    } else if (nextChunk < plan.size()) {
      arrive();
    } else {
      ended = true;
    }
  }
  Require(taken == stream.size(), "every byte of the stream belongs to exactly one key");
  return keys;
}

// The codes ReadKey hands out for `keys`, read back as the game reads them: 0 and 224 start
// a two-code key. The reading must give back exactly the keys that carry codes.
void CheckCodesReadBack(const std::vector<DecodedKey>& keys) {
  std::vector<int> codes;
  std::vector<DecodedKey> coded;
  for (const DecodedKey& key : keys) {
    if (key.kind == KeyKind::kExtended) {
      codes.push_back(key.prefix);
    }
    if (key.kind == KeyKind::kExtended || key.kind == KeyKind::kCode) {
      codes.push_back(key.code);
      coded.push_back(key);
    }
  }
  std::size_t next = 0;
  for (std::size_t at = 0; at < codes.size(); ++next) {
    Require(next < coded.size(), "the codes read back as no more keys than were decoded");
    if (codes[at] == 0 || codes[at] == kWidePrefix) {
      Require(at + 1 < codes.size(), "a prefix code is always followed by its second code");
      Require(coded[next].kind == KeyKind::kExtended && coded[next].prefix == codes[at] &&
                  coded[next].code == codes[at + 1],
              "a prefix and its code read back as the two-code key decoded");
      at += 2;
    } else {
      Require(coded[next].kind == KeyKind::kCode && coded[next].code == codes[at],
              "a single code reads back as the key decoded");
      at += 1;
    }
  }
  Require(next == coded.size(), "every decoded key is read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  std::vector<DecodedKey> first;
  bool haveFirst = false;
  for (const DeliveryPlan& plan : SteadyPlans(stream)) {
    const std::vector<DecodedKey> keys = DecodeDelivered(stream, plan);
    CheckCodesReadBack(keys);
    if (!haveFirst) {
      first = keys;
      haveFirst = true;
      continue;
    }
    bool same = keys.size() == first.size();
    for (std::size_t i = 0; same && i < keys.size(); ++i) {
      same = SameKey(keys[i], first[i]);
    }
    Require(same, "without pauses, every split of the stream gives the same keys");
  }
  for (const DeliveryPlan& plan : PausingPlans(stream)) {
    CheckCodesReadBack(DecodeDelivered(stream, plan));
  }
  return 0;
}
