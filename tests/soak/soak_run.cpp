// A run played and checked.
#include "soak/soak_run.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "match/draws.h"
#include "match/match_loop.h"
#include "match/match_state.h"
#include "screens/title_screen.h"
#include "soak/input_generator.h"
#include "soak/run_observer.h"
#include "soak/soak_failure.h"
#include "soak/wrap_watch.h"
#include "support/journal_views.h"
#include "support/scripted_console.h"
#include "support/scripted_draws.h"

namespace soak {
namespace {

// Plays one seeded run of the game and turns whatever ends it into a verdict. PlayRun resets the
// scripted console and draws, seeds them, and installs a callback that answers each read. At a
// read the observer names the prompt, the generator chooses an answer, and the observer records it
// before the game gets it. A check that fails throws out through the game into Play, which gives
// the reason as text, or an empty string for a good run.
constexpr std::size_t kJournalLinesReported = 60;

std::string JournalEnd() {
  std::istringstream journal(journal::JournalText());
  std::vector<std::string> lines;
  for (std::string line; std::getline(journal, line);) {
    lines.push_back(line);
  }
  // With 100 lines the copy starts at index 40. The comparison comes first because the subtraction
  // is unsigned and would wrap round on a short journal.
  const std::size_t first =
      lines.size() > kJournalLinesReported ? lines.size() - kJournalLinesReported : 0;
  std::string end;
  for (std::size_t index = first; index < lines.size(); ++index) {
    end += "  " + lines[index] + "\n";
  }
  return end;
}

// The main path: the title screen, then the match, which ends the program.
std::string Play(RunObserver& observer) {
  // A good run leaves by the ProgramEnded exception, so a match that returns is a failure. The
  // handler for std::exception must stay last, or it would take the soak's own failures before
  // their handlers.
  try {
    MatchState match;
    match.playerName = ShowTitleScreen();
    RunMatch(match);
    return "the match returned";
  } catch (const scripted::ProgramEnded& ended) {
    // The handlers below do not cover an exception thrown inside this one, so a failure found by
    // the closing checks needs its own try.
    try {
      OnEnd(observer, ended.status);
    } catch (const SoakFailure& failure) {
      return failure.what();
    }
    return "";
  } catch (const SoakFailure& failure) {
    return failure.what();
  } catch (const scripted::ScriptError& error) {
    return std::string("the scripted console failed: ") + error.what();
  } catch (const scripted::DrawError& error) {
    return std::string("the scripted draws failed: ") + error.what();
  } catch (const std::exception& error) {
    return std::string("an exception left the game: ") + error.what();
  }
}

}  // namespace

bool PlayRun(std::uint64_t seed, Figures& figures, std::ostream& report) {
  scripted::Reset();
  scripted::ResetDraws();
  scripted::CopyScreens(false);
  // Folding the upper half in keeps seeds that differ only there from sharing draws. For seed 1
  // the fold adds nothing, and the value is 1 ^ 0x9e3779b9, which is 0x9e3779b8.
  scripted::DrawRandomlyWhenEmpty(static_cast<std::uint32_t>(seed ^ (seed >> 32) ^ 0x9e3779b9u));
  SeedDraws(static_cast<unsigned>(seed));
  InstallWrapWatch();

  InputGenerator generator = MakeInputGenerator(seed);
  RunObserver observer{RunModel{}, JournalWindow{}, &figures,
                       generator.patience + kPromptsToTheEnd};
  scripted::SupplyInput([&](scripted::InputKind wanted) -> std::optional<scripted::Input> {
    // OnRead comes first because the answer is chosen from the points and the prompt count in the
    // observer's model.
    const Prompt prompt = OnRead(observer, wanted);
    const Typed typed =
        NextTyped(generator, prompt, observer.model.playerPoints, observer.model.prompts);
    OnInput(observer, prompt, typed);
    return scripted::Input{typed.kind, typed.key, typed.line};
  });
  const std::string failure = Play(observer);
  // The callback holds references to the generator and observer of this call, so it must be gone
  // before they are.
  scripted::SupplyInput(nullptr);

  ++figures.runs;
  figures.mostPromptsInARun =
      std::max<std::int64_t>(figures.mostPromptsInARun, observer.model.prompts);
  if (failure.empty()) {
    return true;
  }
  ++figures.failedRuns;
  report << "run " << seed << " failed at prompt " << observer.model.prompts << ": " << failure
         << "\n(replay it with: tumblebet_soak 1 " << seed << ")\nScreen:\n"
         << scripted::ScreenDump() << "End of the journal:\n"
         << JournalEnd() << "\n";
  return false;
}

}  // namespace soak
