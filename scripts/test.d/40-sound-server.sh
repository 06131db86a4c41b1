#!/usr/bin/env bash
# The game's PlayCue on a real sound server: a private PulseAudio with a null sink, whose
# monitor parec records while the cue probe plays. The recording must hold every sample of
# every cue played, the very first and last milliseconds included. Then the server fails
# under a cue (killed, frozen, killed and started afresh): PlayCue keeps the game's pace, and
# the game goes on to its end.
#
#   40-sound-server.sh          the end-to-end check (test.sh runs it)
#   40-sound-server.sh bench    the cue benchmark on the same server (bench/cue_bench.cpp), on
#                               an idle machine and, with stress-ng, on a loaded one; every
#                               cue it plays is checked whole in the recording;
#                               TUMBLEBET_BENCH_PASSES=loaded (or idle) runs one pass only,
#                               TUMBLEBET_BENCH_RUNS sets the runs of a pass (10)
#
# It uses the CI build tree, build/ci (TUMBLEBET_BUILD_DIR names another, already configured).
# Every wait has a timeout; the server and the recorder are stopped on every way out.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${TUMBLEBET_BUILD_DIR:-$root/build/ci}
mode=${1:-check}

for tool in pulseaudio pactl parec; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: the sound-server test needs $tool (Debian: pulseaudio, pulseaudio-utils)"
    exit 0
  fi
done

[[ -f $build/build.ninja ]] || cmake --preset ci >/dev/null
targets=(tumblebet tumblebet_cue_probe tumblebet_cues)
[[ $mode == bench ]] && targets+=(cue_bench)
cmake --build "$build" --target "${targets[@]}" >/dev/null
probe=$build/tumblebet_cue_probe

work=$(mktemp -d "${TMPDIR:-/tmp}/tumblebet-sound.XXXXXX")
server_pid=
recorder_pid=
stress_pid=

# Ends a process we started: politely, then for good if it will not go.
stop() {
  local pid=$1
  [[ -n $pid ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$stress_pid"
  stop "$recorder_pid"
  stop "$server_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- the server's log" >&2
  tail -n 20 "$work/server.log" >&2 || true
  exit 1
}

# wait_for <seconds> <what> <command...>: polls the command until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "no $what after $seconds s"
    sleep 0.1
  done
}

# A server of our own, reachable only through its private runtime folder; no client ever
# starts one of its own.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME/.config/pulse"
echo "autospawn = no" >"$HOME/.config/pulse/client.conf"
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
recording() { [[ -n $(pactl list short source-outputs) ]]; }
# Whether the null sink renders no further ahead than its configured latency. It starts
# configured for two seconds and renders that far ahead before the recorder's low latency
# takes over: a cue played meanwhile is held back that long, and its first moments can fall
# before the recording's first sample.
caught_up() { pactl list sinks | awk '$1 == "Latency:" { exit !($2 <= $5) }'; }

# start_server <recording>: the server, and a low-latency recorder on the sink's monitor
# writing to <recording> (without one the null sink holds streams back).
start_server() {
  recording_file=$1
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-native-protocol-unix \
    -L "module-null-sink sink_name=cue format=s16le rate=22050 channels=1" \
    >>"$work/server.log" 2>&1 &
  server_pid=$!
  wait_for 10 "PulseAudio server answering" pactl info
  parec --latency-msec=10 --device=cue.monitor --format=s16le --rate=22050 --channels=1 --raw \
    >"$1" 2>>"$work/recorder.log" &
  recorder_pid=$!
  wait_for 10 "recording stream on the monitor" recording
  wait_for 10 "sink caught up with the recorder's latency" caught_up
}
start_server "$work/recording.raw"

mkdir "$work/data"
cp "$build"/data/*.wav "$work/data/"
"$probe" fixture "$work/data/signature.wav" 0.3

# play <cue> [times]: the probe plays it through SDL's PulseAudio back end.
play() {
  (cd "$work" && SDL_AUDIODRIVER=pulseaudio timeout 60 "$probe" play --timings "$@") ||
    fail "the probe could not play $1"
}

# recorded_whole <cue> <times>: whether the recording holds the cue that many times whole.
recorded_whole() {
  local found
  found=$("$probe" find "$recording_file" "$work/data/$1") || return 1
  [[ $found == "whole $2" || $found == "whole $2"$'\n'* ]]
}

# expect_whole <cue> <times>: waits until it does; the recorder writes a little behind.
expect_whole() {
  local deadline=$((SECONDS + 10))
  until recorded_whole "$1" "$2"; do
    if ((SECONDS >= deadline)); then
      "$probe" find "$recording_file" "$work/data/$1" >&2
      fail "$1 was not recorded whole $2 times"
    fi
    sleep 0.2
  done
  echo "$1: recorded whole $2 times"
}

# bench_pass <what>: the cue benchmark's runs, then every cue of them found whole in the
# recording: twice a run, and the repeat cue once more, as each run starts with it.
bench_pass() {
  echo "--- the cue benchmark, $1; load average $(cut -d' ' -f1-3 /proc/loadavg)"
  (cd "$work" && SDL_AUDIODRIVER=pulseaudio timeout 900 "$build/cue_bench" "$work" "$runs" cue.monitor) ||
    fail "the benchmark did not finish"
  local cue times
  for file in "$work"/data/*.wav; do
    cue=${file##*/}
    [[ $cue == signature.wav ]] && continue
    times=$((2 * runs))
    [[ $cue == repe.wav ]] && times=$((3 * runs))
    expect_whole "$cue" "$times" >/dev/null
  done
  echo "every cue of the runs recorded whole; load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

if [[ $mode == bench ]]; then
  runs=${TUMBLEBET_BENCH_RUNS:-10}
  passes=${TUMBLEBET_BENCH_PASSES:-idle loaded}
  [[ $passes == *idle* ]] && bench_pass "idle machine"
  if [[ $passes != *loaded* ]]; then
    exit 0
  elif command -v stress-ng >/dev/null 2>&1; then
    stop "$recorder_pid"
    stop "$server_pid"
    start_server "$work/loaded.raw"
    stress-ng --cpu 0 --timeout 900 >/dev/null 2>&1 &
    stress_pid=$!
    bench_pass "machine loaded with stress-ng --cpu 0"
    stop "$stress_pid"
  else
    echo "SKIPPED: the loaded pass needs stress-ng (scripts/install-deps.sh bench)"
  fi
  exit 0
fi

# A cue whose every sample is sound, played back to back: a lost first or last millisecond
# shows. Then two of the game's own cues, and the game's farewell.
play signature.wav 5
expect_whole signature.wav 5
for cue in shdi.wav plwi.wav; do
  play "$cue"
  expect_whole "$cue" 1
done
# With a server answering, the cues go to it without SDL; a player who puts another of SDL's
# drivers first gets SDL, which reaches the same server through its own PulseAudio driver.
libraries=$(cd "$work" && SDL_AUDIODRIVER=pulseaudio timeout 60 "$probe" play --libraries repe.wav) ||
  fail "the probe could not play repe.wav"
grep -qx "audio libraries: libpulse" <<<"$libraries" ||
  fail "the cue did not go straight to the server: $libraries"
expect_whole repe.wav 1
libraries=$(cd "$work" && SDL_AUDIODRIVER=pipewire,pulseaudio timeout 60 "$probe" play --libraries signature.wav 2) ||
  fail "the probe could not play signature.wav through SDL"
grep -q "audio libraries:.* libSDL2" <<<"$libraries" ||
  fail "SDL was not used when asked for: $libraries"
expect_whole signature.wav 7
echo "the cues went straight to the server, and through SDL when its driver came first"

# The game itself, its keys from a pipe: Escape at the title, Escape at the farewell, which
# plays the exit cue.
(cd "$work" && printf '\033\033' | SDL_AUDIODRIVER=pulseaudio timeout 60 "$build/tumblebet" >/dev/null) ||
  fail "the game did not end at the farewell"
expect_whole exit.wav 1
echo "the sound server received every cue whole"

# The server failing under a cue: PlayCue returns within the cue's length and the three
# seconds a stalled server is allowed, and the game goes on. Later cues are waited out for
# their length while there is no server, and are heard again once a new one answers.
"$probe" fixture "$work/data/long.wav" 3
allowance_ms=4000 # the stall allowance, and a second for a loaded machine

# sound_recorded <offset> <samples>: whether the recording holds at least <samples> samples of
# sound (samples that are not 0) past byte <offset>.
sound_recorded() {
  local heard
  heard=$(tail -c +$(($1 + 1)) "$recording_file" | od -An -v -td2 -w2 |
    awk '$1 != 0 { n++ } END { print n + 0 }')
  ((heard >= $2))
}

# fail_mid_cue <signal>: once a second of the next cue's sound has been recorded, sends the
# server <signal>.
fail_mid_cue() {
  local start
  wait_for 20 "a cue's stream on the server" eval '[[ -n $(pactl list short sink-inputs) ]]'
  start=$(($(stat -c %s "$recording_file") / 2 * 2))
  wait_for 20 "second of the cue's sound recorded" sound_recorded "$start" 22050
  kill "-$1" "$server_pid"
  if [[ $1 == KILL ]]; then
    wait "$server_pid" 2>/dev/null || true
  fi
}

# played_with_failure <signal> <log>: plays the long cue three times, the server sent
# <signal> in the middle of the first; the probe's timings go to <log>.
played_with_failure() {
  (cd "$work" && SDL_AUDIODRIVER=pulseaudio timeout 60 "$probe" play --timings long.wav 3) \
    >"$2" &
  local player=$!
  fail_mid_cue "$1"
  wait "$player" || fail "the probe did not end after the server's $1"
}

# expect_paced <log> <what>: every call took the cue's length, and at most the allowance more.
expect_paced() {
  local overshoots
  overshoots=$(awk '/^overshoot / { printf " %d", $2 }' "$1")
  awk -v most="$allowance_ms" '
    /^overshoot / { n++; if ($2 > most || $2 < -100) bad = 1 }
    END { exit (n != 3 || bad) }' "$1" || fail "$2: calls over the cue's length (ms):$overshoots"
  echo "$2: each call took the cue's length and at most $allowance_ms ms more (ms:$overshoots)"
}

played_with_failure KILL "$work/killed.log"
expect_paced "$work/killed.log" "the server killed under a cue"
stop "$recorder_pid"

start_server "$work/frozen.raw"
played_with_failure STOP "$work/frozen.log"
expect_paced "$work/frozen.log" "the server frozen under a cue"
kill -CONT "$server_pid"
stop "$recorder_pid"
stop "$server_pid"

# Killed under the first cue and started afresh: the later cues reach the new server.
start_server "$work/before.raw"
(cd "$work" && SDL_AUDIODRIVER=pulseaudio timeout 60 "$probe" play --timings long.wav 4) \
  >"$work/restarted.log" &
player=$!
fail_mid_cue KILL
stop "$recorder_pid"
start_server "$work/after.raw"
wait "$player" || fail "the probe did not end after the server was started afresh"
# The recorder writes a little behind.
heard_on_new_server() {
  [[ $("$probe" find "$work/after.raw" "$work/data/long.wav") =~ ^whole\ [1-9] ]]
}
wait_for 10 "later cue heard whole on the new server" heard_on_new_server
found=$("$probe" find "$work/after.raw" "$work/data/long.wav")
[[ $found =~ ^whole\ ([1-9]) ]] || fail "no cue reached the new server: $found"
echo "the server started afresh: ${BASH_REMATCH[1]} of the later cues heard whole on it"

# The game itself, keys typed ahead from a pipe, the server killed under its intro cue: it
# goes on through the target and the bet prompt to the closing summary and ends with 0.
cp "$work/data/long.wav" "$work/data/intr.wav"
(cd "$work" && printf 'nAnn\n1000\n999\n\033' |
  SDL_AUDIODRIVER=pulseaudio timeout 60 "$build/tumblebet" >"$work/game.out") &
game=$!
fail_mid_cue KILL
wait "$game" || fail "the game did not end with status 0 after the server was killed"
grep -q "Press escape to exit" "$work/game.out" || fail "the game did not reach the summary"
echo "the game went on to its end after the server was killed under a cue"
