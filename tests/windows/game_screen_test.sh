#!/usr/bin/env bash
# The game's own screen in a Windows console, under wine in tmux panes. The size rule: a window
# smaller than 80x25 shows a centred message instead of the game and holds it, the keys typed
# meanwhile kept; large enough again, the game's screen comes back as it was and the game goes
# on. A host that resizes the buffer itself gets the screen drawn again. And a typed line longer
# than the rows below its prompt never scrolls the buffer.
#   game_screen_test.sh <wine folder> <build folder with tumblebet.exe and the console witness>
#
# Wine's console takes its size from the pane once, at the start, and never hears of a resize
# of the pane. So a pane started small shows what a small window shows, and the console
# witness then does to the game's buffer what a console's host does when the player resizes
# its window (see console_witness.cpp). Wine's terminal echoes keys typed while no read is
# under way, so a key typed at the message shows behind it there; Windows shows nothing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts/windows
# shellcheck source-path=SCRIPTDIR source=../../scripts/windows/wine-env.sh
source "$scripts/wine-env.sh" "$1"
# shellcheck source-path=SCRIPTDIR source=../../scripts/windows/wine-console.sh
source "$scripts/wine-console.sh"
build=$(cd "$2" && pwd)
begin_cases screen

question="Do you want instructions?  Y or N"
name_prompt="What is your first name?"
target_prompt="Enter the number of points required to win from 1000 to 5000:"
bet_prompt="Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even"

# start <case> <columns> <rows> [game arguments...]: the game under the witness in a pane of
# that size, the console's code pages 850 as a Windows console's are in Western Europe. Standard
# error goes to the pane's log, or with errors_in_console=yes to the console itself.
start() {
  pane=$1
  report=$scratch/$pane.report
  status_file=$scratch/$pane.status
  pane_log=$scratch/$pane.log
  host_file=$scratch/$pane.host
  echo "case $pane"
  local command errors="2>>'$pane_log'"
  [[ -z ${errors_in_console:-} ]] || errors=""
  command=$(printf '%q ' tumblebet_windows_console_witness.exe "$report" \
    --host "Z:${host_file//\//\\}" --code-page 850 tumblebet.exe "${@:4}")
  tmux_ new-session -d -s "$pane" -x "$2" -y "$3" \
    "cd '$build' && wine $command $errors; echo \$? >'$status_file'; sleep 600"
  wait_for_report "$report" '^before '
}

# The first 25 rows of the pane, and where its cursor is and whether it shows.
screen() { tmux_ capture-pane -p -t "$pane" | head -n 25 | sed 's/ *$//'; }
cursor() { tmux_ display -p -t "$pane" '#{cursor_x},#{cursor_y} shown #{cursor_flag}'; }

# Waits until the pane shows `screen` (trailing blank rows aside) with the cursor `cursor`:
# expect_screen <screen> <cursor pattern> <what it is, for a failure>
expect_screen() {
  local deadline=$((SECONDS + wait_seconds))
  # shellcheck disable=SC2053  # the cursor is a pattern
  until [[ $(screen) == "$1" && $(cursor) == $2 ]]; do
    ((SECONDS < deadline)) || fail "no $3 within $wait_seconds s; the cursor: $(cursor)"
    [[ -f $status_file ]] && fail "the program ended while waiting for $3"
    sleep 0.1
  done
}

# Waits until the pane shows exactly the message lines, "column:text" each, on the rows from
# `first` on, and nothing else, with the cursor hidden: expect_message <first> <line>...
expect_message() {
  local first=$1 expected="" i
  shift
  for ((i = 1; i < first; i++)); do expected+=$'\n'; done
  for line in "$@"; do
    expected+="$(printf '%*s%s' $((${line%%:*} - 1)) '' "${line#*:}")"$'\n'
  done
  expect_screen "${expected%$'\n'}" "* shown 0" "size message reading \"$*\""
}

# Waits until the cursor shows at a column and row of the pane, 0-based: wait_for_cursor x,y
wait_for_cursor() {
  local deadline=$((SECONDS + wait_seconds))
  until [[ $(cursor) == "$1 shown 1" ]]; do
    ((SECONDS < deadline)) || fail "the cursor is not shown at $1: $(cursor)"
    sleep 0.1
  done
}

# A window too small from the start: the message, never the title; the key typed meanwhile
# answers the title's question once the window is large enough.
start TooSmallAtTheStart 60 20
expect_message 10 "8:Tumblebet needs a terminal of at least 80x25." \
  "9:This one is 60x20: make it larger to go on."
send_keys n
tmux_ resize-window -t "$pane" -x 100 -y 30
host largest 100 30
wait_at 1 22 "$name_prompt"
[[ $(row 7) == "$(printf '%33s' '')Tumblebet" ]] || fail "no title behind the question"
[[ $(cursor) == *"shown 1" ]] || fail "the cursor is hidden at the name prompt: $(cursor)"
send_keys C-c
wait_for_end
check_given_back "$report" "$name_prompt"

# Shrunk at a prompt: held there; grown again, the same screen. Shrunk again, the line typed
# meanwhile waits and is answered once the window is large enough.
start ShrunkAtAPrompt 100 30
wait_at 1 22 "$question"
wait_for_raw_keys
send_keys n
wait_at 1 22 "$name_prompt"
send_line Ann
wait_at 1 22 "Enter the number of points required"
send_line 1000
wait_at 1 22 "$bet_prompt"
wait_for_cursor 63,21
before=$(screen)
before_cursor=$(cursor)
host window 60 20
expect_message 10 "8:Tumblebet needs a terminal of at least 80x25." \
  "9:This one is 60x20: make it larger to go on."
host window 80 25
expect_screen "$before" "$before_cursor" "bet prompt's screen as it was"
host window 40 10
expect_message 4 "2:Tumblebet needs a terminal of at least" "18:80x25." \
  "1:This one is 40x10: make it larger to go" "19:on."
send_line 7
sleep 0.5
expect_message 4 "2:Tumblebet needs a terminal of at least" "18:80x25." \
  "1:This one is 40x10: make it larger to go" "19:on."
host window 80 25
wait_at 1 22 "Enter a bet from 10 to 100"
[[ $(row 21) == "Okay Ann, your turn for three rolls, you have 500 points" ]] ||
  fail "row 21 is not the turn's announcement"
send_line 999
wait_at 1 22 "Press escape to exit"
send_keys -l $'\e\e'  # wine reads one lone Escape as nothing, two at once as one
wait_for_end 0
check_given_back "$report" "Press escape to exit"

# A host that resizes the buffer itself, and blanks or moves its text: the screen is drawn
# again from the copy, and the game goes on.
start BufferResizedByItsHost 100 30
wait_at 1 22 "$question"
wait_for_cursor 35,21
before=$(screen)
host buffer 100 30
expect_screen "$before" "35,21 shown 1" "title screen drawn again"
wait_for_raw_keys
send_keys n
wait_at 1 22 "$name_prompt"
send_keys C-c
wait_for_end
check_given_back "$report" "$name_prompt"
# A line of 300 characters at the target prompt on row 22: the echo fills the rest of row 22 and
# rows 23 to 25 up to the cell before the last, and Enter scrolls nothing. The target is refused
# and asked again on row 22; rows 1 to 21 are as they were before the line, and rows 23 to 25
# keep the echo, as the game's own screen has them.
start LongLineNeverScrolls 100 30
wait_at 1 22 "$question"
wait_for_raw_keys
send_keys n
wait_at 1 22 "$name_prompt"
send_line Ann
wait_at 1 22 "$target_prompt"
wait_for_looked_cursor "$((${#target_prompt} + 3)),22 shown"
above=$(looked_rows | grep -Ev '^row (2[2-5]) ')
[[ $above == *"row 21 Time to roll Ann, we each begin with 500 points"* ]] ||
  fail "no announcement on row 21 before the line: $above"
send_keys -l "$(printf 'x%.0s' {1..300})"
wait_for_looked_cursor "80,25 shown"
send_keys Enter
deadline=$((SECONDS + wait_seconds))
until look && [[ $(looked_cursor) == "$((${#target_prompt} + 3)),22 shown" &&
  $(looked_rows | grep '^row 22 ') == "row 22 $target_prompt" ]]; do
  ((SECONDS < deadline)) || fail "the target prompt was not asked again: $(looked_rows)"
  sleep 0.05
done
[[ $(looked_rows | grep -Ev '^row (2[2-5]) ') == "$above" ]] ||
  fail "rows 1 to 21 changed: $(looked_rows)"
x80=$(printf 'x%.0s' {1..80})
expected_below="row 22 $target_prompt"$'\n'"row 23 $x80"$'\n'"row 24 $x80"$'\n'"row 25 ${x80:1}"
[[ $(looked_rows | grep -E '^row (2[2-5]) ') == "$expected_below" ]] ||
  fail "rows 22 to 25 are not the prompt and the echo: $(looked_rows | grep -E '^row (2[2-5]) ')"
send_keys C-c
wait_for_end
check_given_back "$report" "$target_prompt"
# A usage error names the option as it was typed, whatever the console's code page: standard
# error reaches the console as UTF-16.
errors_in_console=yes start UsageErrorReadsBackIntact 100 30 --sëed=5
wait_for_end 2
grep -qx "row [0-9]* tumblebet: unknown option '--sëed=5'" "$report" ||
  fail "the usage error does not read back intact: $(grep '^row ' "$report")"
echo "all cases passed"
