#!/usr/bin/env bash
# run_unattended.sh VORLAN LIST.RUN FOLDER: runs a translated list in the real window on a virtual
# display. At each pause it saves the window in FOLDER as LIST-1.png, LIST-2.png ... and continues; a
# dialog is saved too, and cancelled. Then it prints the tables and messages that the list wrote.
# Fails if the run did.
set -euo pipefail
program=$1 list=$2 pictures=$3
folder=$(dirname "$list")
name=$(basename "${list%.*}")
log=$folder/kelto.log

scratch=$(mktemp -d)
server='' vorlan=''
exec {messages}>&2  # where the script's own messages go, even while other error output is discarded

running() { kill -0 "$1" 2>/dev/null; }

# Exit lets an interrupted run delete its array files. This says nothing: after a signal the shell would report
# each process that the signal ended, and one may end between the look and the kill. A subshell that a signal
# caught as it began leaves all this to the script.
clean_up() {
    [[ $BASHPID == "$$" ]] || return 0
    set +e
    trap : HUP INT TERM
    if running "$vorlan"; then
        xdotool key Escape sleep 0.1 key ctrl+x
        timeout 3 tail --pid="$vorlan" --sleep-interval=0.05 -f /dev/null || kill "$vorlan"
        wait "$vorlan"
    fi
    if running "$server"; then kill "$server" && wait "$server"; fi
    rm -rf "$scratch"
}
trap 'clean_up 2>/dev/null' EXIT

# A terminating signal that the script was not started to ignore cleans up, then ends the script as it would have
# ended it. Left to the shell, a signal that also caught a subshell as it began could make that subshell clean up,
# or, for a hangup, end the script before its own cleanup had run.
end_by() {
    clean_up 2>/dev/null
    trap - "$1" EXIT
    kill -"$1" "$BASHPID"
}
for signal in HUP INT TERM; do
    # shellcheck disable=SC2064 # each trap names its own signal
    trap "end_by $signal" "$signal"
done

fail() {
    echo "$1" >&"$messages"
    exit 1
}

start_display() {
    local cookie number
    cookie=$(mcookie)
    export XAUTHORITY=$scratch/authority XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb
    touch "$XAUTHORITY"
    xauth add :0 . "$cookie"

    # The server picks a free number and reports it when it is ready. In a session of its own, it
    # outlives a Ctrl+C for long enough to close Vorlan properly.
    mkfifo "$scratch/display"
    setsid Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x800x24 -dpi 96 -nolisten tcp -noreset \
        3>"$scratch/display" 2>"$scratch/server.log" &
    server=$!
    read -r number <"$scratch/display" || fail "Xvfb did not start: $(<"$scratch/server.log")"
    export DISPLAY=:$number
    xauth add "$DISPLAY" . "$cookie"
}

# For each thread of Vorlan and of the server: its state, and how often it has been on a processor.
activity() {
    grep -hE '^State|ctxt_switches' /proc/{"$vorlan","$server"}/task/*/status 2>/dev/null || true
}

# Vorlan waits for the user, with all drawn, when every thread has slept from one look to the next. A
# thread that only waits for a processor does not sleep, so a busy machine cannot mislead this.
wait_for_rest() {
    local before='' now
    while running "$vorlan"; do
        now=$(activity)
        [[ $now != "$before" || $now =~ State:.[^S] ]] || return 0
        before=$now
        sleep 0.15
    done
    fail "Vorlan ended before the list did."
}

logged() { grep -qs "^$1" "$log"; }

saved=0
save_picture() {
    local file=$pictures/$name-$((++saved)).png
    import -silent -window "$1" -depth 8 -strip "$file" 2>&"$messages"
    echo "Saved $file"
}

mkdir -p "$pictures"
for ((old = 1; ; ++old)); do rm "$pictures/$name-$old.png" 2>/dev/null || break; done
rm -f "$log"
touch "$scratch/started"

start_display
"$program" "$list" &
vorlan=$!

# Vorlan also rests while it waits for trev, so a rest is a pause only if the run had begun before it. The error
# output of the helpers is discarded: the shell would report each one that a signal to the process group ended.
while true; do
    begun=$(logged Started && echo yes || true)
    wait_for_rest
    ! logged "The run ended" || break

    mapfile -t windows < <(xdotool search --onlyvisible --pid "$vorlan" 2>/dev/null)
    if ((${#windows[@]} > 1)); then
        [[ -s $log ]] || fail "Vorlan cannot write $log."
        echo "Cancelling a dialog."
        save_picture root
        xdotool windowfocus "${windows[-1]}" key Escape
    elif ((${#windows[@]} == 1)) && [[ $begun ]]; then
        save_picture "${windows[0]}"
        xdotool windowfocus "${windows[0]}" key ctrl+u
    fi
done 2>/dev/null

find -H "$folder" -maxdepth 1 -type f \( -iname '*.prt' -o -iname '*.log' \) ! -name kelto.log \
    -newer "$scratch/started" -print0 | sort -z | while IFS= read -r -d '' file; do
    printf '\n%s:\n' "$file"
    tr -d '\r' <"$file"
done

logged "The run ended normally" || fail "$(printf '\n%s:\n' "$log" && tr -d '\r' <"$log" | grep .)"
