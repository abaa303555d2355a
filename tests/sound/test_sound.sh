#!/usr/bin/env bash
# The sounds are heard. Starts a PulseAudio server of its own with a null
# sink, runs the real program under a virtual X server, completes kanji 1 of
# group 1 and makes a mistake on kanji 3 with real clicks, and records the
# sink's monitor meanwhile: the chime and then the bonk must be found in the
# recording (each correlates with its file). A second run switches sound off
# in the menu first; its recording must stay silent. The server is stopped
# afterwards.
# Usage: test_sound.sh PROGRAM FIND_SOUNDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  program=$(readlink -f "$1")
  find_sounds=$(readlink -f "$2")
  work=$(mktemp -d)
  pulse_pid=
  trap '[ -z "$pulse_pid" ] || kill "$pulse_pid" 2>/dev/null; rm -rf "$work"' EXIT
  # A private server: its own runtime folder and home, so it neither meets
  # nor disturbs any other sound server on the machine. As root it warns
  # that it is meant for users; it works all the same.
  mkdir -m 700 "$work/pulse" "$work/home"
  export HOME=$work/home XDG_RUNTIME_DIR=$work/pulse PULSE_RUNTIME_PATH=$work/pulse
  export PULSE_SERVER=unix:$work/pulse/native
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    -L "module-native-protocol-unix socket=$work/pulse/native" \
    -L "module-null-sink sink_name=ordelin_test rate=44100" \
    -L "module-always-sink" >"$work/pulseaudio.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 1 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null || { cat "$work/pulseaudio.log"; echo "FAILED: no PulseAudio server"; exit 1; }
  pactl set-default-sink ordelin_test
  status=0
  xvfb-run -a -s "-screen 0 800x600x24" bash "$0" --inside "$program" "$find_sounds" "$work" || status=$?
  kill "$pulse_pid"
  wait "$pulse_pid" 2>/dev/null || true
  pulse_pid=
  exit "$status"
fi

program=$2 find_sounds=$3 work=$4
folder=$(dirname "$program")
data=$folder/KanjiDataXP.txt
source "$root/scripts/xdrive.sh"
fail=0
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}

# One run of the program while the sink's monitor is recorded into
# $work/NAME.raw; "off" switches sound off in the menu first.
practise() {
  local name=$1 pid rec
  mkdir -m 700 "$work/run-$name"
  parec -d ordelin_test.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
    >"$work/$name.raw" &
  rec=$!
  XDG_RUNTIME_DIR=$work/run-$name QT_QPA_PLATFORM=xcb "$program" &
  pid=$!
  find_window
  if [ "$name" = off ]; then
    # その他 is the last menu: open the first, move left (round to the last),
    # and trigger its fourth item, 効果音.
    xdotool mousemove "$((left + 15))" "$menu_y" click 1
    sleep 1
    xdotool key Left
    sleep 0.5
    xdotool key Down Down Down Return
    sleep 1
  fi
  press 1 100 50                     # group 1
  press_kanji_cell 1
  write_strokes 1
  check "$name: kanji 1 completed" 'caption_is "正解 総画数 *"'
  sleep 1
  press 1 390 390                    # back to the kanji cells
  press_kanji_cell 3
  press_last_stroke 3
  check "$name: kanji 3 judged a mistake" 'caption_is "間違い"'
  sleep 1
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$rec"
  wait "$rec" 2>/dev/null || true
  "$find_sounds" "$work/$name.raw" "$folder/seikai.wav" "$folder/miss.wav" | tee "$work/$name.txt"
}

# Waits up to 10 s for the caption to match the pattern (a slow build may
# take a while over a press).
caption_is() {
  local _
  for _ in $(seq 1 100); do
    # shellcheck disable=SC2053
    [[ "$(caption)" == $1 ]] && return 0
    sleep 0.1
  done
  return 1
}

field() { awk -v n="$2" -v f="$3" '$1 == n { print $f }' "$work/$1.txt"; }

practise on
check "the chime is heard (correlation $(field on seikai.wav 2) at $(field on seikai.wav 3) s)" \
  'awk -v c="$(field on seikai.wav 2)" "BEGIN { exit !(c >= 0.7) }"'
check "the bonk is heard (correlation $(field on miss.wav 2) at $(field on miss.wav 3) s)" \
  'awk -v c="$(field on miss.wav 2)" "BEGIN { exit !(c >= 0.7) }"'
check "the chime comes before the bonk" \
  'awk -v a="$(field on seikai.wav 3)" -v b="$(field on miss.wav 3)" "BEGIN { exit !(a < b) }"'

practise off
check "with sound off the recording stays silent (peak $(field off peak 2))" '[ "$(field off peak 2)" -le 16 ]'
exit "$fail"
