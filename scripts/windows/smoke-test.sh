#!/usr/bin/env bash
# Plays a short run of the Windows build under wine in a private tmux pane of 100x30, larger
# than the game, and checks the screen at every step:
#   smoke-test.sh <build folder> <wine folder> [<tumblebet.exe> <working folder>]
# The build folder holds the Windows tests' console witness, and the game played unless one
# is named (an unpacked release, say), which is then started from the working folder.
# The title's texts at their positions, the instructions pager, a name with accents typed
# with a correction, a target, two rolls, a quit with 999, the closing summary, Escape, and
# exit status 0. The game runs under the console witness of the Windows tests, which then
# shows the console as the player gets it back: its own screen buffer with the text from
# before the game, and the input mode as it was. Every wait has a timeout; at the end, failed
# or not, the pane and every wine process are gone.
#
# Not checked, because wine's console differs from Windows there: function keys, a lone
# Escape in the middle of play, Ctrl+C as the key 3, and how long the cues play.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
game=$(realpath "${3:-$build/tumblebet.exe}")
working_folder=$(cd "${4:-$build}" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
source "$here/wine-env.sh" "$2"
# shellcheck source-path=SCRIPTDIR source=wine-console.sh
source "$here/wine-console.sh"

pane=smoke
status_file=$tumblebet_wine_dir/smoke-status
report=$tumblebet_wine_dir/smoke-console
pane_log=$tumblebet_wine_logs/smoke-stderr.log
rm -f "$status_file" "$report" "$pane_log"

finish() {
  pane_close
  wineserver -k 2>/dev/null || true
  timeout 30 wineserver -w 2>/dev/null || true
}
trap finish EXIT

# Checks that row r holds exactly the text (after its trailing blanks): expect_row r text.
expect_row() {
  local line
  line=$(row "$1")
  [[ $line == "$2" ]] || fail "row $1 reads \"$line\", expected \"$2\""
}

# Checks that row r matches the extended regular expression: expect_row_like r regex.
expect_row_like() {
  local line
  line=$(row "$1")
  [[ $line =~ $2 ]] || fail "row $1 reads \"$line\", expected it to match $2"
}

# Checks that row r starts with text at column c and is blank before it.
expect_text_from() {
  local line
  line=$(row "$2")
  [[ ${line:0:$1-1} =~ ^\ *$ && ${line:$1-1:1} =~ [^\ ] ]] ||
    fail "row $2 reads \"$line\", expected text from column $1"
}

echo "smoke test: starting $game under wine in $working_folder"
# The witness starts the game by its Windows name: the root of this system is wine's Z:.
game_on_z="Z:${game//\//\\}"
tmux_ new-session -d -s smoke -x 100 -y 30 \
  "cd '$working_folder' && wine '$build/tumblebet_windows_console_witness.exe' '$report' \
   '$game_on_z' 2>>'$pane_log'; echo \$? >'$status_file'; sleep 600"

echo "smoke test: title screen"
wait_at 1 22 "Do you want instructions?  Y or N"
expect_row 7 "$(printf '%33s' '')Tumblebet"
expect_row 9 "$(printf '%35s' '')Version 1.0 for Windows"
expect_text_from 23 12
expect_text_from 23 14
expect_text_from 1 16
expect_text_from 1 17

echo "smoke test: instructions pager"
wait_for_raw_keys
send_keys y
wait_at 1 25 "Press C to continue or R to return to the game"
expect_row_like 1 "^Instructions for Tumblebet"
send_keys C
wait_at 1 25 "Press B to back up or R to return to the game"
send_keys b
wait_at 1 25 "Press C to continue or R to return to the game"
expect_row_like 1 "^Instructions for Tumblebet"
send_keys r
wait_at 1 22 "What is your first name?"
expect_row 9 "$(printf '%33s' '')Tumblebet"
expect_row 1 ""

echo "smoke test: name and target"
send_keys -l "Zoë Ångströmn"
send_keys BSpace Enter
wait_at 1 22 "Enter the number of points required to win from 1000 to 5000:"
expect_row 21 "Time to roll Zoë Ångström, we each begin with 500 points"
send_line "2500"
wait_at 1 22 "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even"
expect_row 21 "Okay Zoë Ångström, your turn for three rolls, you have 500 points"

# One roll: a bet on even or odd, a stake of 10, a key for a bonus or turnover die should
# one come, then the next bet prompt. The dice are the game's own, so only the form of the
# roll's lines is known.
play_roll() {
  local bet=$1 bet_text=$2 wager_row=$3 deadline line
  send_line "$bet"
  wait_at 1 22 "Enter a bet from 10 to "
  send_line "10"
  deadline=$((SECONDS + wait_seconds))
  while ((SECONDS < deadline)); do
    line=$(row 22)
    case $line in
      "Roll the bonus die" | "Roll the turnover die")
        # One Enter a prompt: the prompt stays on its row until the next one replaces it,
        # and a second Enter would be read as an empty line by the next bet prompt.
        send_keys Enter
        while [[ $(row 22) == "$line" ]] && ((SECONDS < deadline)); do
          sleep 0.1
        done
        ;;
      "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even") break ;;
    esac
    [[ -f $status_file ]] && fail "the game ended during a roll"
    sleep 0.2
  done
  ((SECONDS < deadline)) || fail "the roll did not end within $wait_seconds s"
  expect_row "$wager_row" "You bet 10 on $bet_text"
  expect_row_like $((wager_row + 1)) "^You rolled [1-6] and [1-6] totaling ([2-9]|1[0-2])$"
  expect_row_like 23 "^You won [0-9]+ and now have [0-9]+ points(, reaching the target number)?$|^You lost [0-9]+ and now have [0-9]+ points$|^You broke even on this roll and still have [0-9]+ points$"
}

echo "smoke test: two rolls"
play_roll 14 even 5
play_roll 13 odd 7

echo "smoke test: quit and closing summary"
send_line "999"
wait_at 1 22 "Press escape to exit"
expect_row 12 "We played 0 games"
expect_row 13 "It is a push  Zoë Ångström, we both won  0"
expect_row 21 "Tumblebet Zoë Ångström"

echo "smoke test: Escape"
# Wine's console drops an Escape that arrives alone and reads two in one go as Alt+Escape,
# which the key read gives as 27.
send_keys -l $'\e\e'
wait_for_end 0
echo "smoke test: the console given back"
check_given_back "$report" "Press escape to exit"
# Wine paints the console's own buffer again; it holds only what was written through the
# console, so the witness's line stands for the shell's text.
deadline=$((SECONDS + wait_seconds))
until [[ $(row 1) == "The witness's own line, before the program" ]]; do
  ((SECONDS < deadline)) || fail "the console's own buffer is not painted again after the run"
  sleep 0.1
done
[[ $(row 22) == "" ]] || fail "the game's last prompt is still on the screen after the run"
echo "smoke test: passed"
