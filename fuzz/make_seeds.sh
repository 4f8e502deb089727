#!/usr/bin/env bash
# make_seeds.sh BUILD_DIR OUT_DIR: composes every golden case (and the sample
# session) into fuzz seeds, each once with flag byte 0 and once with 3, and
# adds a few command lines and driver replies for the targets that take those.
set -euo pipefail
if [ $# -ne 2 ]; then echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; fi
build=$1 out=$2
src=$(cd "$(dirname "$0")/.." && pwd)
compose=$build/compose
[ -x "$compose" ] || { echo "make_seeds: $compose is missing (build first)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

seed() {  # seed NAME FILE
  printf '\000' | cat - "$2" > "$out/$1-0"
  printf '\003' | cat - "$2" > "$out/$1-3"
}

n=0
while IFS= read -r -d '' c; do
  rel=${c#"$src/tests/golden/"}
  name=$(printf '%s' "${rel%.case}" | tr '/' '_')
  if "$compose" -o "$tmp" "$c"; then
    seed "$name" "$tmp"
    n=$((n + 1))
  else
    echo "make_seeds: skipped $c" >&2
  fi
done < <(find "$src/tests/golden" -name '*.case' -print0 | sort -z)

mapfile -t sessions < <(find "$src/samples/session" -name '*.case' | sort)
if [ ${#sessions[@]} -gt 0 ] && "$compose" -o "$tmp" "${sessions[@]}"; then
  seed sample "$tmp"
  n=$((n + 1))
fi
n=$((n * 2))

# Command lines (arguments split at zero bytes) for command_line_fuzz.
cmdline() {  # cmdline NAME ARG...
  local name=$1; shift
  printf '%s\0' "$@" | head -c -1 > "$out/cmdline-$name"
  n=$((n + 1))
}
cmdline interpret -i trace.3 -proc 3 -time 8:30-17 -c -q
cmdline mask -d 0x10 -m 0x13
cmdline capture -p -o /tmp/cap -w 1024 -s 500 -t 4096 -b 3 -r TAG
cmdline lookups -wmp -capi -m
cmdline crashdump -a memory.dmp -o out -moni

# Driver replies for device_reply_fuzz: the first byte asks for requests,
# then frames of magic "QVMT", tag, status and length, and the reply bytes.
printf '\xff''QVMT\x01\0\0\0\0\0\0\0\x04\0\0\0\x00\x80\x00\x00' > "$out/reply-one"
printf '\xfe''QVMT\x02\0\0\0\x57\0\0\0\0\0\0\0''QVMT\x01\0\0\0\0\0\0\0\x08\0\0\0abcdefgh' > "$out/reply-two"
printf '\xff''QVMT\x09\0\0\0\0\0\0\0\x02\0\0\0xy''QVMT\x03\0\0\0\0\0\0\0\x30\0\0\0' > "$out/reply-unknown-tag"
# Toolbar messages for extcap_control_fuzz: Initialized, the remark text,
# the button.
printf 'T\0\0\x02\0\0''T\0\0\x07\0\x01hello''T\0\0\x02\x01\x01' > "$out/control-remark"
n=$((n + 4))
echo "make_seeds: $n seeds in $out"
