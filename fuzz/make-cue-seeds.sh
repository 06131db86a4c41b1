#!/usr/bin/env bash
# Writes the cue loader's seed files into corpus/cue_loader: small WAV files assembled here
# byte by byte, some sound and some broken in the ways real files break.
set -euo pipefail
out=$(dirname "$0")/corpus/cue_loader
mkdir -p "$out"

# Little-endian fields, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $((($1 >> 16) & 65535)))"; }
# samples <count>: that many bytes of a rising ramp.
samples() { local i; for ((i = 0; i < $1; i++)); do printf '\\x%02x' $((i * 7 & 255)); done; }
# chunk <id> <body escapes> <body length> [claimed length]: padded to an even length.
chunk() {
  printf '%s%s%s' "$1" "$(le32 "${4:-$3}")" "$2"
  if (($3 % 2)); then printf '\\x00'; fi
}
# fmt <tag> <channels> <rate> <bits>
fmt() {
  local align=$(($2 * $4 / 8))
  chunk 'fmt ' "$(le16 "$1")$(le16 "$2")$(le32 "$3")$(le32 $(($3 * align)))$(le16 $align)$(le16 "$4")" 16
}
# riff <chunks escapes> <chunks length>
riff() { printf 'RIFF%sWAVE%s' "$(le32 $((4 + $2)))" "$1"; }
write() { printf '%b' "$2" >"$out/$1"; }
# cut <name> <bytes>: keeps only the first bytes of a file written before.
cut() { head -c "$2" "$out/$1" >"$out/$1.part" && mv "$out/$1.part" "$out/$1"; }

write mono-16-bit.wav "$(riff "$(fmt 1 1 22050 16)$(chunk data "$(samples 40)" 40)" $((24 + 48)))"
write stereo-8-bit.wav "$(riff "$(fmt 1 2 8000 8)$(chunk data "$(samples 10)" 10)" $((24 + 18)))"
write float-32-bit.wav "$(riff "$(fmt 3 1 44100 32)$(chunk data "$(samples 16)" 16)" $((24 + 24)))"
tail="\\x00\\x00\\x00\\x00\\x10\\x00\\x80\\x00\\x00\\xaa\\x00\\x38\\x9b\\x71"
extensible="$(le16 65534)$(le16 2)$(le32 44100)$(le32 176400)$(le16 4)$(le16 16)"
extensible+="$(le16 22)$(le16 16)$(le32 3)$(le16 1)$tail"
write extensible.wav "$(riff "$(chunk 'fmt ' "$extensible" 40)$(chunk data "$(samples 8)" 8)" $((48 + 16)))"
write odd-chunk-first.wav \
  "$(riff "$(chunk LIST abc 3)$(fmt 1 1 22050 16)$(chunk data "$(samples 4)" 4)" $((12 + 24 + 12)))"
write data-before-format.wav "$(riff "$(chunk data "$(samples 6)" 6)$(fmt 1 1 22050 16)" $((14 + 24)))"
write data-claims-4-GiB.wav \
  "$(riff "$(fmt 1 1 22050 16)$(chunk data "$(samples 20)" 20 4294967295)" $((24 + 28)))"
write format-claims-too-much.wav "$(riff "$(chunk 'fmt ' "$(le16 1)$(le16 1)" 4 4000)" 12)"
write truncated-in-format.wav "$(riff "$(fmt 1 1 22050 16)$(chunk data "$(samples 4)" 4)" 36)"
cut truncated-in-format.wav 30
write no-data-chunk.wav "$(riff "$(fmt 1 1 22050 16)" 24)"
write twenty-four-bit.wav "$(riff "$(fmt 1 1 22050 24)$(chunk data "$(samples 9)" 9)" $((24 + 18)))"
write not-a-wave.riff "$(printf 'RIFF%sAVI %s' "$(le32 28)" "$(fmt 1 1 22050 16)")"
