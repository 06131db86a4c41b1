# shellcheck shell=bash
# Sourced by the tests that play in wine's console in a tmux pane (smoke-test.sh and
# tests/windows/console_session_test.sh, game_screen_test.sh), after wine-env.sh: a private
# tmux server, the pane's rows, waits with a deadline, and the console witness: its host file,
# its looks at the active buffer and the checks of its report.
# The caller sets `pane` (the tmux session), `status_file` (where the pane's command writes
# its exit status) and may set `pane_log` (a log shown on failure).
# shellcheck disable=SC2154  # pane and status_file are the caller's
wait_seconds=${TUMBLEBET_SMOKE_WAIT:-30}
# tmux passes typed accents on only in a UTF-8 locale, and wine reads them from the pane so.
export LC_ALL=C.UTF-8

# A private tmux server, its socket in a short path of its own (sockets have a length limit).
pane_socket_dir=$(mktemp -d "${TMPDIR:-/tmp}/tumblebet-pane.XXXXXX")
tmux_() { tmux -S "$pane_socket_dir/tmux" -f /dev/null "$@"; }
pane_close() {
  tmux_ kill-server 2>/dev/null || true
  rm -rf "$pane_socket_dir"
}

# For a test script of several cases: a scratch folder of its own in the wine folder, in
# `scratch`, removed at the end with the pane; and the wine prefix made: begin_cases <name>
begin_cases() {
  scratch=$(mktemp -d "$tumblebet_wine_dir/$1.XXXXXX")
  trap 'pane_close; rm -rf "$scratch"' EXIT
  tumblebet_wine_prefix 300 || fail "could not create the wine prefix"
}

fail() {
  echo "$(basename "$0"): $*" >&2
  echo "--- screen" >&2
  tmux_ capture-pane -p -t "$pane" 2>/dev/null | cat -n >&2 || true
  if [[ -n ${pane_log:-} && -s $pane_log ]]; then
    echo "--- $pane_log (last lines)" >&2
    tail -n 20 "$pane_log" >&2
  fi
  exit 1
}

# Row r of the pane (1-based), trailing blanks removed.
row() { tmux_ capture-pane -p -t "$pane" | sed -n "${1}p" | sed 's/ *$//'; }

send_keys() { tmux_ send-keys -t "$pane" "$@"; }
send_line() { tmux_ send-keys -t "$pane" -l "$1" && tmux_ send-keys -t "$pane" Enter; }

# Waits until the text starts at column c of row r: wait_at <column> <row> <text>.
wait_at() {
  local column=$1 row_number=$2 text=$3 line deadline=$((SECONDS + wait_seconds))
  while ((SECONDS < deadline)); do
    line=$(row "$row_number")
    [[ ${line:column-1:${#text}} == "$text" ]] && return 0
    [[ -f $status_file ]] && fail "the program ended while waiting for \"$text\" at $column,$row_number"
    sleep 0.1
  done
  fail "no \"$text\" at column $column, row $row_number within $wait_seconds s"
}

# Waits until wine reads the pane's keys itself. Wine leaves its terminal in the line mode it
# found until a program first waits for console input: keys typed before then are echoed and
# edited by the terminal's own line editing, reach the console as a line later, and are echoed
# once more by the console. Typed text is only seen as the console shows it after this.
wait_for_raw_keys() {
  local tty deadline=$((SECONDS + wait_seconds))
  tty=$(tmux_ display -p -t "$pane" '#{pane_tty}')
  until stty -F "$tty" -a 2>/dev/null | grep -Eq '(^| )-icanon( |$)'; do
    ((SECONDS < deadline)) || fail "wine never took its terminal's keys raw"
    [[ -f $status_file ]] && fail "the program ended before wine took its terminal's keys raw"
    sleep 0.05
  done
}

# Waits until the pane's command has written its exit status, and checks it when one is
# given: wait_for_end [status].
wait_for_end() {
  local deadline=$((SECONDS + wait_seconds))
  while [[ ! -f $status_file ]] && ((SECONDS < deadline)); do
    sleep 0.1
  done
  [[ -f $status_file ]] || fail "the program did not end within $wait_seconds s"
  [[ -z ${1:-} || $(<"$status_file") == "$1" ]] || fail "the program ended with status $(<"$status_file"), not $1"
}

# Waits until the witness's report has a line matching the extended regular expression.
wait_for_report() {
  local report=$1 pattern=$2 deadline=$((SECONDS + wait_seconds))
  until grep -Eq "$pattern" "$report" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the witness never saw \"$pattern\""
    [[ -f $status_file ]] && fail "the program ended before the witness saw \"$pattern\""
    sleep 0.05
  done
}

# Does a line to the active screen buffer as a console's host would, through the witness's host
# file (see console_witness.cpp), and waits until it is done: host <line>. The caller sets
# `host_file`, the file the witness was started with (--host).
host() {
  echo "$*" >"$host_file.new" && mv "$host_file.new" "$host_file"
  wait_for_report "$report" "^host $*\$"
}

# Reads the active buffer as it is now, through the witness: look. Then looked_cursor gives
# "C,R shown" or "C,R hidden" (the cursor's 1-based place) and looked_rows gives "row R TEXT"
# for each row with text on it, as of that look.
looks=0
look() {
  looks=$((looks + 1))
  host "look look$looks"
}
looked_cursor() { sed -n "s/^look$looks cursor //p" "$report"; }
looked_rows() { sed -n "s/^look$looks row /row /p" "$report"; }

# Looks until the cursor is as given ("C,R shown" or "C,R hidden"): wait_for_looked_cursor <state>
wait_for_looked_cursor() {
  local deadline=$((SECONDS + wait_seconds))
  until look && [[ $(looked_cursor) == "$1" ]]; do
    ((SECONDS < deadline)) || fail "the witness never saw the cursor at $1, but at $(looked_cursor)"
    sleep 0.05
  done
}

# Checks the report of a program that has ended: while its own 80x25 screen buffer was active
# QuickEdit was off; afterwards the input mode and the active buffer are the console's own
# again, showing the witness's line and not the program's text:
#   check_given_back <report> <a text the program wrote>
check_given_back() {
  local report=$1 program_text=$2 before after mode size own_buffer_seen=false
  before=$(sed -n 's/^before //p' "$report")
  after=$(sed -n 's/^after //p' "$report")
  [[ -n $after ]] || fail "the witness wrote no state after the run: $(cat "$report")"
  read -r _ mode _ size <<<"$before"
  ((mode & 0x40)) || fail "the console had QuickEdit off before the run ($before): nothing to see"
  [[ $size != 80x25 ]] || fail "the console was 80x25 before the run: its own buffer would not show"
  while read -r _ _ mode _ size; do
    [[ $size == 80x25 ]] || continue
    own_buffer_seen=true
    if ((mode & 0x40)); then
      fail "QuickEdit was on while the game's buffer was active: $(cat "$report")"
    fi
  done < <(grep '^during ' "$report")
  $own_buffer_seen || fail "no 80x25 screen buffer of the game's own was seen: $(cat "$report")"
  [[ $after == "$before" ]] || fail "the console is left at \"$after\", not \"$before\" as it was"
  grep -q "^row [0-9]* The witness's own line" "$report" ||
    fail "the console's own screen buffer is not back after the run: $(cat "$report")"
  if grep '^row ' "$report" | grep -qF -- "$program_text"; then
    fail "the program's \"$program_text\" is on the screen after the run: $(cat "$report")"
  fi
}
