#!/usr/bin/env bash
# Makes the two sounds Ordelin plays while the learner draws a kanji:
#   seikai.wav  the kanji was finished in the right stroke order (rising chime)
#   miss.wav    a stroke was clicked out of order (soft falling two-note "bonk")
# Both are 16-bit PCM, mono, 44100 Hz, peaking at -3 dBFS. Nothing random is
# used and dither is off (-D), so every run writes the same bytes.
# Usage: tools/assets/make_sounds.sh [OUTDIR]   (default: assets/sounds)
set -euo pipefail

command -v sox >/dev/null || { echo "make_sounds.sh: sox is not installed" >&2; exit 1; }

root=$(cd "$(dirname "$0")/../.." && pwd)
outdir=${1:-$root/assets/sounds}
mkdir -p "$outdir"

rate=44100
# Output format shared by both files.
out_fmt=(-D -b 16 -e signed-integer -r "$rate" -c 1)

# note START FREQ LENGTH DECAY LEVEL
# Prints a sox input (a command run through a pipe) for one bell-like note: a
# sine with a quieter octave partial, a 6 ms half-sine attack and an exponential decay
# (sox's logarithmic fade, which falls by about 100 dB over DECAY seconds).
# The note is cut to LENGTH seconds with a last 30 ms linear fade so it ends
# at silence, then delayed by START seconds.
note() {
  local start=$1 freq=$2 length=$3 decay=$4 level=$5
  local octave
  octave=$(awk -v f="$freq" 'BEGIN { printf "%.2f", 2 * f }')
  printf '|sox -D -n -r %s -c 1 -p synth %s sine %s sine mix %s vol %s fade h 0.006 fade l 0 %s %s trim 0 %s fade t 0 %s 0.03 delay %s' \
    "$rate" "$decay" "$freq" "$octave" "$level" "$decay" "$decay" "$length" "$length" "$start"
}

# Success: a rising major arpeggio E6 - G#6 - B6, each note ringing on under the
# next one; about half a second in all.
sox -D -m -v 1 "$(note 0.000 1318.51 0.30 0.9 0.9)" \
          -v 1 "$(note 0.080 1661.22 0.30 0.9 0.8)" \
          -v 1 "$(note 0.160 1975.53 0.36 1.1 0.8)" \
    "${out_fmt[@]}" "$outdir/seikai.wav" \
    trim 0 0.52 fade l 0 0.52 0.02 gain -n -3

# Mistake: two low, soft notes falling a major third, E4 then C4; the low-pass
# takes the edge off so it reads as a gentle "bonk" rather than a buzzer.
sox -D -m -v 1 "$(note 0.000 329.63 0.16 0.40 0.9)" \
          -v 1 "$(note 0.130 261.63 0.22 0.50 0.9)" \
    "${out_fmt[@]}" "$outdir/miss.wav" \
    trim 0 0.35 fade l 0 0.35 0.02 lowpass 2000 gain -n -3

echo "wrote $outdir/seikai.wav and $outdir/miss.wav"
