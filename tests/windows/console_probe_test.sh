#!/usr/bin/env bash
# The Windows console with standard input and output redirected, under wine: each case
# feeds the probe an input, runs its steps, and compares every byte it writes; the run
# must end with status 0 after the last step or at the end of input. Output that is no
# console gets a transcript of lines (src/console/windows/transcript.h), whose last line
# ends with CR LF too: the expected output of a case leaves that out.
#   console_probe_test.sh <wine-run.sh> <wine folder> <console_probe.exe>
set -uo pipefail
wine_run=$1
wine_dir=$2
probe=$3
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# check <name> <input, printf format> <expected output, printf format> <steps...>
# shellcheck disable=SC2059  # the input and the output are printf formats on purpose
check() {
  local name=$1 input=$2 expected=$3 actual status
  shift 3
  printf "$input" >"$scratch/input"
  TUMBLEBET_WINE_TIMEOUT=30 "$wine_run" "$wine_dir" "$probe" "$@" <"$scratch/input" >"$scratch/output"
  status=$?
  actual=$(od -An -c "$scratch/output")
  expected=$(printf "$expected${expected:+\\r\\n}" | od -An -c)
  if [[ $status != 0 || $actual != "$expected" ]]; then
    echo "FAILED $name: status $status"
    echo "  expected:$expected"
    echo "  actual:  $actual"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

x80=$(printf '%080d' 0 | tr 0 x)

check LineEchoedWithoutItsLineEnd 'Ada Lovelace\r\n' 'Ada Lovelace\r\n<Ada Lovelace>' line
check LinesReadInOrder 'one\ntwo\n' 'one\r\n<one>two\r\n<two>' line line
check EmptyLineShowsNothing '\n' '<>' line
check Utf8LinePassesThrough 'Zo\303\253\n' 'Zo\303\253\r\n<Zo\303\253>' line
check LastLineWithoutLineEnd 'Ada' 'Ada\r\n<Ada>' line line text=never
check EndOfInputEndsTheRun '' 'before' text=before line text=never
check NumberAtTheStartOfTheLine '  -42xyz\n' '  -42xyz\r\n#-42' number=7
check LineWithoutNumberKeepsTheField 'abc\n' 'abc\r\n#7' number=7
check EndOfInputAtNumberEndsTheRun '' '' number=7 text=never
check LineEndIsCrLf '' 'a\r\nb' text=a newline text=b
check TextFillingColumn80Wraps '' "$x80\r\ny" "text=$x80" text=y
check ErasedRowLeavesNoLine '' 'z' erase text=z
check ControlBytesDropped '' 'a[2Jb' "text=$(printf 'a\033[2Jb')"
check CursorAndClearingWriteNothingToAFile '' 'a' move=10,5 clear text=a
check PauseNeverReturnsEarly '' '+++' timedpause=250 timedpause=0 timedpause=-5
check MissingCueIsIgnored '' '~' cue=no-such-cue.wav
# Keys from a file as on POSIX: each byte a key, a line feed Enter, a terminal's sequence for
# Page Down its two codes; the end of the input ends the run at the next key.
check KeysFromTheInput 'y\n\033[6~' 'before[121][13][224][81]' text=before key key key key key text=never

((failures == 0)) || {
  echo "$failures case(s) failed"
  exit 1
}
