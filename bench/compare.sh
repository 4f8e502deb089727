#!/usr/bin/env bash
# compare.sh BUILD_DIR: the same frames decoded by marlog and by tshark -V,
# side by side in one run, and the same as JSON lines (--json -) against
# the text and against tshark -T ek. Generates 200,000 PPP LCP Configure-Requests
# (43-byte frames, binary PPP records) and 100,000 Q.931 messages with ETSI
# facilities (code-21 signalling records), each also as a pcap file
# (LINKTYPE_PPP, LINKTYPE_LAPD), then reports for `marlog -i` (-q for Q.931)
# and `tshark -V -r` the CPU time (user + system, best of BENCH_RUNS, default
# 3) with each program's start-up (a one-frame input) taken off, the CPU time
# per frame and the ratio. Output goes to /dev/null. Without tshark only
# marlog is measured, and the script says so.
#
# Then the figures that must not fall behind: the call ledger (--calls) on
# the Q.931 messages against their text, text records per second (a
# 64 MiB text trace), class-14 hex dumps against xxd on the same file, and
# the peak memory of every marlog run. The crash-dump scan has its own
# benchmark, bench/crashdump_bench.sh.
set -euo pipefail
if [ $# -ne 1 ]; then echo "usage: $0 BUILD_DIR" >&2; exit 2; fi
build=$(cd "$1" && pwd)
runs=${BENCH_RUNS:-3}
ppp_frames=${COMPARE_PPP_FRAMES:-200000}
q931_frames=${COMPARE_Q931_FRAMES:-100000}
for f in marlog gen_trace; do
  [ -x "$build/$f" ] || { echo "compare: $build/$f is missing (build first)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "compare: /usr/bin/time is missing (Debian package 'time')" >&2; exit 1; }
tshark=$(command -v tshark || true)
dir=$(mktemp -d "${TMPDIR:-/tmp}/compare.XXXXXX")
trap 'rm -rf "$dir"' EXIT

gen() {  # gen KIND COUNT NAME
  "$build/gen_trace" "--$1" "$dir/$3.trace" --count "$2" --pcap "$dir/$3.pcap" >/dev/null
}
gen ppp "$ppp_frames" ppp
gen ppp 1 ppp-1
gen q931 "$q931_frames" q931
gen q931 1 q931-1
text_records=$("$build/gen_trace" --text "$dir/text.trace" --size 64M | awk '{ print $2 }')
"$build/gen_trace" --hex "$dir/hex.trace" --size 64M >/dev/null
peaks=$dir/peaks  # peak memory of each marlog run, KiB (cpu runs in a subshell)
: >"$peaks"

cpu() {  # cpu COMMAND...: least user + system seconds of $runs runs
  local best= i t
  for i in $(seq 1 "$runs"); do
    /usr/bin/time -o "$dir/time" -f "%U %S %M" "$@" >/dev/null 2>/dev/null
    t=$(tail -1 "$dir/time" | awk '{ printf "%.2f", $1 + $2 }')
    if [ "$(basename "$1")" = marlog ]; then tail -1 "$dir/time" | awk '{ print $3 }' >>"$peaks"; fi
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}
# net SECONDS START FRAMES: seconds less start-up, and microseconds per frame.
net() { awk -v s="$1" -v z="$2" -v n="$3" 'BEGIN { d = s - z; if (d < 0.01) d = 0.01; printf "%.2f %.3f", d, d / n * 1e6 }'; }

# Every frame must have been decoded, by both programs.
count_check() {  # count_check NAME EXPECTED FOUND
  [ "$2" -eq "$3" ] || { echo "compare: $1 decoded $3 of $2 frames" >&2; exit 1; }
}
count_check "marlog (PPP)" "$ppp_frames" "$("$build/marlog" -i "$dir/ppp.trace" | grep -c '^  LCP : id')"
count_check "marlog (Q.931)" "$q931_frames" "$("$build/marlog" -i "$dir/q931.trace" -q | grep -c '^ *Q\.931  CR')"

printf '%-8s %-8s %9s %9s %9s %12s\n' frames program "cpu s" "start s" "net s" "us/frame"
ratios=()
for kind in ppp q931; do
  if [ $kind = ppp ]; then n=$ppp_frames label=PPP args=(); else n=$q931_frames label=Q.931 args=(-q); fi
  m=$(cpu "$build/marlog" -i "$dir/$kind.trace" "${args[@]}")
  m0=$(cpu "$build/marlog" -i "$dir/$kind-1.trace" "${args[@]}")
  read -r mnet mper <<<"$(net "$m" "$m0" "$n")"
  printf '%-8s %-8s %9s %9s %9s %12s\n' "$label" marlog "$m" "$m0" "$mnet" "$mper"
  if [ -n "$tshark" ]; then
    count_check "tshark ($label)" "$n" "$("$tshark" -r "$dir/$kind.pcap" 2>/dev/null | wc -l)"
    t=$(cpu "$tshark" -V -r "$dir/$kind.pcap")
    t0=$(cpu "$tshark" -V -r "$dir/$kind-1.pcap")
    read -r tnet tper <<<"$(net "$t" "$t0" "$n")"
    printf '%-8s %-8s %9s %9s %9s %12s\n' "$label" "tshark" "$t" "$t0" "$tnet" "$tper"
    ratios+=("$(awk -v a="$tper" -v b="$mper" -v l="$label" 'BEGIN { printf "%s: marlog %.1fx tshark -V per frame", l, a / b }')")
  fi
done
# JSON lines of the same frames: CPU against the text of the same trace
# (target <= 2x) and per frame against tshark -T ek (target >= 20x).
echo
printf '%-8s %-14s %9s %9s %9s %12s\n' frames program "cpu s" "start s" "net s" "us/frame"
for kind in ppp q931; do
  if [ $kind = ppp ]; then n=$ppp_frames label=PPP args=(); else n=$q931_frames label=Q.931 args=(-q); fi
  m=$(cpu "$build/marlog" -i "$dir/$kind.trace" "${args[@]}")
  m0=$(cpu "$build/marlog" -i "$dir/$kind-1.trace" "${args[@]}")
  read -r mnet mper <<<"$(net "$m" "$m0" "$n")"
  j=$(cpu "$build/marlog" -i "$dir/$kind.trace" "${args[@]}" --json -)
  j0=$(cpu "$build/marlog" -i "$dir/$kind-1.trace" "${args[@]}" --json -)
  read -r jnet jper <<<"$(net "$j" "$j0" "$n")"
  printf '%-8s %-14s %9s %9s %9s %12s\n' "$label" "marlog --json" "$j" "$j0" "$jnet" "$jper"
  ratios+=("$(awk -v j="$jper" -v m="$mper" -v l="$label" 'BEGIN { printf "%s: marlog --json costs %.1fx the text (target <= 2)", l, j / m }')")
  if [ -n "$tshark" ]; then
    count_check "tshark -T ek ($label)" "$n" "$("$tshark" -T ek -r "$dir/$kind.pcap" 2>/dev/null | grep -c '"layers"')"
    t=$(cpu "$tshark" -T ek -r "$dir/$kind.pcap")
    t0=$(cpu "$tshark" -T ek -r "$dir/$kind-1.pcap")
    read -r tnet tper <<<"$(net "$t" "$t0" "$n")"
    printf '%-8s %-14s %9s %9s %9s %12s\n' "$label" "tshark -T ek" "$t" "$t0" "$tnet" "$tper"
    ratios+=("$(awk -v a="$tper" -v b="$jper" -v l="$label" 'BEGIN { printf "%s: marlog --json %.1fx tshark -T ek per frame (target >= 20)", l, a / b }')")
  fi
done
count_check "marlog --json (PPP)" "$ppp_frames" "$("$build/marlog" -i "$dir/ppp.trace" --json - | grep -c '"code_name":"Configure-Request"')"

printf '%s\n' "${ratios[@]}" | sed '/tshark -V/s/$/ (target >= 30)/'
if [ -n "$tshark" ]; then
  echo "($("$tshark" --version 2>/dev/null | sed -n 1p | sed 's/\.$//'); CPU time, best of $runs runs, output to /dev/null)"
else
  echo "tshark is not installed (Debian package tshark): marlog alone measured"
fi

echo
# The call ledger on the same Q.931 messages: every message must reach it,
# and it must cost no more CPU than the text of the same messages.
count_check "marlog --calls (Q.931)" "$q931_frames" \
  "$("$build/marlog" -i "$dir/q931.trace" --calls | sed -n 's/^messages: \([0-9]*\),.*/\1/p')"
c=$(cpu "$build/marlog" -i "$dir/q931.trace" --calls)
q=$(cpu "$build/marlog" -i "$dir/q931.trace" -q)
p=$(cpu "$build/marlog" -i "$dir/q931.trace")
awk -v c="$c" -v q="$q" -v p="$p" -v n="$q931_frames" 'BEGIN { if (c < 0.01) c = 0.01
  printf "Q.931 --calls: %.2f s CPU for %d messages; text -q %.2f s (the benchmark above): %.2fx (target <= 1); text without -q %.2f s: %.2fx\n", c, n, q, c / (q < 0.01 ? 0.01 : q), p, c / (p < 0.01 ? 0.01 : p) }'

t=$(cpu "$build/marlog" -i "$dir/text.trace")
awk -v n="$text_records" -v s="$t" 'BEGIN { if (s < 0.01) s = 0.01
  printf "text records: %d in %.2f s CPU, %.2f M/s (target >= 2.5)\n", n, s, n / s / 1e6 }'
h=$(cpu "$build/marlog" -i "$dir/hex.trace")
if command -v xxd >/dev/null; then
  x=$(cpu xxd "$dir/hex.trace")
  awk -v h="$h" -v x="$x" 'BEGIN { if (h < 0.01) h = 0.01
    printf "hex dumps (64 MiB, class 14): marlog %.2f s, xxd %.2f s CPU: %.1fx xxd (target >= 4)\n", h, x, x / h }'
else
  echo "hex dumps (64 MiB, class 14): marlog $h s CPU; xxd is not installed"
fi
echo "peak memory of the marlog runs: $(sort -n "$peaks" | tail -1) KiB (target < 16384)"
