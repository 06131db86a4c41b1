// What starting the game costs the player, measured on the real game in a pseudo-terminal:
// the time from starting it to its title on the screen, against a bare C++ program that writes
// the very bytes the game wrote for its title (taken in turns, 20 each, in one run); and, at
// the name prompt, before any cue has played, the libraries mapped and the peak memory, with
// where that memory lies; then the libraries once the first cue has played. Run by hand:
//
//   start_bench [runs, default 20]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// The last words of the title, written before its first pause.
constexpr char kTitleEnd[] = "goes with every copy.";
constexpr char kNamePrompt[] = "What is your first name?";
constexpr char kTargetPrompt[] = "Enter the number of points required";

pty::SessionOptions GameOptions() {
  pty::SessionOptions options;
  options.arguments = {TUMBLEBET_GAME};
  // Beside its data/ folder, as the game is started; the disk driver takes the cues.
  options.workingDirectory = TUMBLEBET_BUILD_DIR;
  options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null"};
  options.unsetEnvironment = {"SDL_DISKAUDIODELAY"};
  return options;
}

std::string StatusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) {
      return line.substr(line.find_first_not_of(" \t", field.size() + 1));
    }
  }
  return "?";
}

// The milliseconds from starting the program to the title on its screen; negative when it
// never showed.
double TimeToTitle(const pty::SessionOptions& options) {
  const Clock::time_point start = Clock::now();
  pty::Session session(options);
  if (!session.WaitForText(kTitleEnd)) {
    return -1;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void MeasureTimeToTitle(int runs) {
  // The bytes the game writes up to its title, for the bare program to write.
  const std::string bytesFile = std::string(TUMBLEBET_BUILD_DIR) + "/start_bench.title";
  {
    pty::Session game(GameOptions());
    if (!game.WaitForText(kTitleEnd)) {
      std::printf("the game showed no title:\n%s", game.Screen().c_str());
      std::exit(1);
    }
    std::ofstream(bytesFile, std::ios::binary) << game.Output();
  }
  pty::SessionOptions bare;
  bare.arguments = {TUMBLEBET_BARE_TITLE, bytesFile};
  std::vector<double> gameTimes;
  std::vector<double> bareTimes;
  for (int run = 0; run < runs; ++run) {
    bareTimes.push_back(TimeToTitle(bare));
    gameTimes.push_back(TimeToTitle(GameOptions()));
  }
  {
    pty::Session session(bare);
    if (session.WaitForText(kTitleEnd)) {
      std::printf("%-46s %s\n", "peak memory (VmHWM) of the bare program",
                  StatusField(session.Pid(), "VmHWM").c_str());
    }
  }
  std::remove(bytesFile.c_str());
  if (std::min(*std::min_element(gameTimes.begin(), gameTimes.end()),
               *std::min_element(bareTimes.begin(), bareTimes.end())) < 0) {
    std::printf("a run showed no title\n");
    std::exit(1);
  }
  const double game = Median(gameTimes);
  const double bareMedian = Median(bareTimes);
  std::printf("%-46s median %6.2f ms, max %6.2f ms\n", "start to the title: the game", game,
              *std::max_element(gameTimes.begin(), gameTimes.end()));
  std::printf("%-46s median %6.2f ms, max %6.2f ms\n", "  a bare C++ program, the same bytes",
              bareMedian, *std::max_element(bareTimes.begin(), bareTimes.end()));
  std::printf("%-46s %.2f (medians of %d runs each, in turns)\n", "  ratio", game / bareMedian,
              runs);
}

// The shared libraries mapped into process `pid`.
std::set<std::string> Libraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> libraries;
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos) {
      libraries.insert(line.substr(path));
    }
  }
  return libraries;
}

// Resident kilobytes by what they belong to: each library, the heap, the stack, the rest.
void PrintMemory(pid_t pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  std::map<std::string, long> resident;
  std::string line;
  std::string owner;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first == "Rss:") {
      long kilobytes = 0;
      fields >> kilobytes;
      resident[owner] += kilobytes;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      // A mapping's first line: address range, permissions, offset, device, inode, name.
      std::string skip;
      std::string name;
      fields >> skip >> skip >> skip >> skip;
      std::getline(fields, name);
      name.erase(0, name.find_first_not_of(' '));
      owner = name.empty() ? "[anonymous]" : name.substr(name.find_last_of('/') + 1);
    }
  }
  std::vector<std::pair<long, std::string>> parts;
  for (const auto& [name, kilobytes] : resident) {
    parts.emplace_back(kilobytes, name);
  }
  std::sort(parts.rbegin(), parts.rend());
  std::printf("  resident now, by mapping:");
  for (const auto& [kilobytes, name] : parts) {
    if (kilobytes > 0) {
      std::printf(" %s %ld kB;", name.c_str(), kilobytes);
    }
  }
  std::printf("\n");
}

void PrintLibraries(const char* when, const std::set<std::string>& libraries) {
  std::printf("%-46s %zu:", when, libraries.size());
  for (const std::string& library : libraries) {
    std::printf(" %s", library.substr(library.find_last_of('/') + 1).c_str());
  }
  std::printf("\n");
}

void MeasureAtTheNamePrompt() {
  pty::Session game(GameOptions());
  if (!game.WaitForText("Do you want instructions?")) {
    std::printf("the game did not ask about instructions\n");
    return;
  }
  game.Send("n");
  if (!game.WaitForText(kNamePrompt)) {
    std::printf("the game did not ask for a name\n");
    return;
  }
  PrintLibraries("libraries at the name prompt", Libraries(game.Pid()));
  std::printf("%-46s %s\n", "peak memory (VmHWM) at the name prompt",
              StatusField(game.Pid(), "VmHWM").c_str());
  PrintMemory(game.Pid());
  game.Send("Ann\r");
  if (!game.WaitForText(kTargetPrompt)) {
    std::printf("the game did not go on after the name\n");
    return;
  }
  const std::set<std::string> after = Libraries(game.Pid());
  const bool sdl = std::any_of(after.begin(), after.end(), [](const std::string& library) {
    return library.find("libSDL2") != std::string::npos;
  });
  std::printf("%-46s %zu, SDL2 %s\n", "libraries after the first cue", after.size(),
              sdl ? "among them" : "not among them");
  std::printf("%-46s %s\n", "peak memory (VmHWM) after the first cue",
              StatusField(game.Pid(), "VmHWM").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  MeasureTimeToTitle(runs);
  MeasureAtTheNamePrompt();
}
