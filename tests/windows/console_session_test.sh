#!/usr/bin/env bash
# The Windows console as a player meets it, under wine in a tmux pane of 100x30, larger than
# the game's screen: each case runs the console probe under the console witness, types into
# it through tmux, and checks the screen and what the witness saw happen to the console.
#   console_session_test.sh <wine folder> <folder of the test programs>
# Wine raises Ctrl+C even during a key read, where Windows gives it as the key 3 and raises
# only Ctrl+Break: so the key read's case stands for Ctrl+Break there.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts/windows
# shellcheck source-path=SCRIPTDIR source=../../scripts/windows/wine-env.sh
source "$scripts/wine-env.sh" "$1"
# shellcheck source-path=SCRIPTDIR source=../../scripts/windows/wine-console.sh
source "$scripts/wine-console.sh"
build=$(cd "$2" && pwd)
begin_cases typed

# start <case> <probe steps...>: the probe under the witness in a pane of its own; keys in
# `type_ahead` (the witness's form) are typed into the console before the probe starts.
start() {
  pane=$1
  shift
  report=$scratch/$pane.report
  status_file=$scratch/$pane.status
  pane_log=$scratch/$pane.log
  host_file=$scratch/$pane.host
  echo "case $pane"
  local steps
  steps=$(printf '%q ' ${type_ahead:+--type-ahead "$type_ahead"} --host "Z:${host_file//\//\\}" \
    tumblebet_windows_console_probe.exe "$@")
  tmux_ new-session -d -s "$pane" -x 100 -y 30 \
    "cd '$build' && wine tumblebet_windows_console_witness.exe '$report' \
     $steps 2>>'$pane_log'; echo \$? >'$status_file'; sleep 600"
  wait_for_report "$report" '^before '
}

# The console echoes the line and Backspace takes back a character; the accents and the euro
# sign, outside the console's code page, are kept.
start LineWithAccentsIsKept line 'text=|' key
wait_for_report "$report" '^during .* size 80x25'
wait_for_raw_keys
send_keys -l 'Zoëq'
send_keys BSpace
send_line ' Ñandú€'
wait_at 1 2 '<Zoë Ñandú€>|'
[[ $(row 1) == 'Zoë Ñandú€' ]] || fail "the typed line shows as \"$(row 1)\""
send_keys x
wait_for_end 0
check_given_back "$report" '<Zoë'

# Ctrl+Z opening a line is the console's end of input: the run ends at once, with status 0.
# Later in a line it ends the line's text. A terminal under wine stops wine on Ctrl+Z, so the
# witness types these keys.
type_ahead='ab^Zcd^M' start CtrlZInALineEndsItsText line key
wait_at 1 2 '<ab>'
send_keys x
wait_for_end 0
# The pause lets the witness see the game's own buffer before the run ends.
type_ahead='^Z^M' start CtrlZOpeningALineEndsTheRun pause=300 line key text=never
wait_for_end 0
check_given_back "$report" never

# Ctrl+C during a key read, whose raw input mode must not outlive the run.
start CtrlCDuringAKeyRead text=waiting key text=never
wait_for_report "$report" '^during input 0 '
wait_for_raw_keys
send_keys C-c
wait_for_end
check_given_back "$report" waiting

# Ctrl+C during a line read, whose input mode (line input and echo off) must not outlive the
# run either.
start CtrlCDuringALineRead text=name: line text=never
wait_for_report "$report" '^during input 0x1 '
wait_for_raw_keys
send_keys -l 'Ann'
wait_at 1 1 'name:Ann'
send_keys C-c
wait_for_end
check_given_back "$report" 'name:Ann'

# The cursor shows only while the game waits for input: at a key read, where the text before it
# ends, and not in the pause after it.
start CursorShownOnlyWhileReading text=waiting key text=pausing pause=60000 text=never
wait_at 1 1 waiting
wait_for_looked_cursor "8,1 shown"
wait_for_raw_keys
send_keys x
wait_at 1 1 'waiting[120]pausing'
look
[[ $(looked_cursor) == "20,1 hidden" ]] || fail "the cursor during the pause: $(looked_cursor)"
send_keys C-c
wait_for_end
check_given_back "$report" pausing

# A key without a character gives both its codes at once: the second is not waited for.
start ExtendedKeyGivesBothCodes text=go key key text=done pause=60000
wait_at 1 1 go
wait_for_raw_keys
send_keys PageDown
wait_at 1 1 'go[224][81]done'
send_keys C-c
wait_for_end
check_given_back "$report" done

# Ctrl+C during a pause, with the console in the game's own input mode.
start CtrlCDuringAPause text=pausing pause=60000 text=never
wait_at 1 1 pausing
wait_for_report "$report" '^during .* size 80x25'
send_keys C-c
wait_for_end
check_given_back "$report" pausing
echo "all cases passed"
