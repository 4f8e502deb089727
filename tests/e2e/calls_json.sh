#!/bin/bash
# The call ledger with JSON lines (--calls --json FILE): each call the text
# ledger ends is one `call` event, on the record of the message that ended
# it, with the text line's driver, reference, cause and charge; the calls
# still open close the file as one "calls_open" object; every line is JSON.
# Exit 77 without jq.
set -u
BUILD=$1
if ! command -v jq >/dev/null; then
  echo "SKIP: jq is not installed (Debian package jq; scripts/setup.sh installs it)"
  exit 77
fi
SRC=${MARLOG_SOURCE_DIR:-$(dirname "$0")/../..}
M=$BUILD/marlog
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-callsjson.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/checks.sh"

# A call as both forms show it: driver, reference (hex), cause and charge.
text_calls() {  # text_calls CALL|OPEN < ledger text
  sed -nE "s/^$1 [^ ]+ drv ([0-9]+) cr ([0-9a-f]{4}) .* cause ([0-9]+|-).* charge (.*)\$/\1 \2 \3 \4/p" |
    sed -E 's/ charge//; s/ state [a-z]+$//'
}
json_calls() {  # json_calls JQ-SELECTOR < lines
  jq -r "$1 | .events[] | select(.type == \"call\") |
    [.driver, .cr, (.cause // \"-\"),
     (if .charge == \"units\" then \"\(.charge_units) unit\" + (if .charge_units == 1 then \"\" else \"s\" end)
      elif .charge == \"currency\" then \"'\(.charge_currency)' \(.charge_amount) x m\(.charge_multiplier)\"
      elif .charge == \"free\" then \"free of charge\"
      elif .charge == \"not_available\" then \"not available\" else \"-\" end)] | @tsv" |
    awk -F'\t' '{ printf "%s %04x %s %s\n", $1, $2, $3, $4 }'
}
# The text names the multiplier; the event gives its index.
multipliers() { sed -E "s/ x oneThousandth/ x m0/; s/ x oneHundredth/ x m1/; s/ x oneTenth/ x m2/; s/ x one\$/ x m3/; s/ x ten\$/ x m4/; s/ x hundred\$/ x m5/; s/ x thousand\$/ x m6/"; }

for c in answered_charge open_at_end two_drivers reused_reference busy cut_collection; do
  "$BUILD/compose" -o "$WORK/$c.trace" "$SRC/tests/golden/calls/$c.case" || { fail "$c: compose"; continue; }
  "$M" -i "$WORK/$c.trace" --calls --json "$WORK/$c.jsonl" >"$WORK/$c.txt" 2>"$WORK/$c.err"
  check "$c: exit 0" $? "$(cat "$WORK/$c.err")"
  bad=$(jq -c . "$WORK/$c.jsonl" 2>&1 >/dev/null | head -3)
  check "$c: every line is JSON" "$([ -z "$bad" ] && echo 0 || echo 1)" "$bad"

  text_calls CALL <"$WORK/$c.txt" | multipliers >"$WORK/$c.ended.want"
  json_calls 'select(.kind != "calls_open")' <"$WORK/$c.jsonl" >"$WORK/$c.ended.got"
  diff -q "$WORK/$c.ended.want" "$WORK/$c.ended.got" >/dev/null
  check "$c: an event for every ended call, as its line" $? "$(diff "$WORK/$c.ended.want" "$WORK/$c.ended.got")"

  # The record that carries a call event holds the message that ended it.
  wrong=$(jq -c 'select(.kind != "calls_open") | select(any(.events[]; .type == "call")) |
      . as $r | .events[] | select(.type == "call") | . as $c |
      select(($r.events | any(.type == "q931" and .cr == $c.cr and (.msg == "REL" or .msg == "REL_COM"))) | not) |
      [$r.seq, $c.cr]' "$WORK/$c.jsonl")
  check "$c: each call event is on its releasing message's record" "$([ -z "$wrong" ] && echo 0 || echo 1)" "$wrong"
  ended=$(jq -s '[.[] | select(.kind != "calls_open") | .events[] | select(.type == "call" and .state == "ended")] | length' \
    "$WORK/$c.jsonl")
  check "$c: ended call events say so" "$([ "$ended" = "$(wc -l <"$WORK/$c.ended.want")" ] && echo 0 || echo 1)" \
    "ended $ended"

  text_calls OPEN <"$WORK/$c.txt" | multipliers >"$WORK/$c.open.want"
  json_calls 'select(.kind == "calls_open")' <"$WORK/$c.jsonl" >"$WORK/$c.open.got"
  diff -q "$WORK/$c.open.want" "$WORK/$c.open.got" >/dev/null
  check "$c: the open calls close the file, in the text's order" $? "$(diff "$WORK/$c.open.want" "$WORK/$c.open.got")"
  opens=$(jq -s '[.[] | select(.kind == "calls_open")] | length' "$WORK/$c.jsonl")
  last=$(tail -n 1 "$WORK/$c.jsonl" | jq -r .kind)
  if [ -s "$WORK/$c.open.want" ]; then
    check "$c: one calls_open object, the last line" "$([ "$opens" = 1 ] && [ "$last" = calls_open ] && echo 0 || echo 1)" \
      "objects $opens, last $last"
  else
    check "$c: no calls_open object without open calls" "$([ "$opens" = 0 ] && echo 0 || echo 1)" "objects $opens"
  fi
  # Records: one object each, as without --calls.
  "$M" -i "$WORK/$c.trace" --json - 2>/dev/null | jq -c '.seq' >"$WORK/$c.seq.want"
  jq -c 'select(.kind != "calls_open") | .seq' "$WORK/$c.jsonl" >"$WORK/$c.seq.got"
  diff -q "$WORK/$c.seq.want" "$WORK/$c.seq.got" >/dev/null
  check "$c: one object per record, as without --calls" $? "$(diff "$WORK/$c.seq.want" "$WORK/$c.seq.got" | head -5)"
done

# Without --calls no record has a call event and no calls_open object comes.
"$M" -i "$WORK/open_at_end.trace" --json - 2>/dev/null >"$WORK/plain.jsonl"
n=$(jq -s '[.[] | select(.kind == "calls_open" or any(.events[]; .type == "call"))] | length' "$WORK/plain.jsonl")
check "no call events without --calls" "$([ "$n" = 0 ] && echo 0 || echo 1)" "objects $n"
[ $fails -eq 0 ]
