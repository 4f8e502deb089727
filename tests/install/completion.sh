#!/usr/bin/env bash
# The bash completions of marlog and qvmaint: options, file names after the
# options that take files, nothing after the options that take numbers.
set -u
SRC=${MARLOG_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-compl.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
touch "$WORK/trace.3" "$WORK/trace.txt"
mkdir "$WORK/traces"
. "$SRC/completions/marlog"
. "$SRC/completions/qvmaint"
fails=0

# expect FUNCTION "WORDS" "EXPECTED": the last word is completed (a trailing
# space in WORDS gives an empty last word); EXPECTED is the sorted reply.
expect() {
  local -a words
  read -r -a words <<< "$2"
  [[ $2 == *' ' ]] && words+=("")
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  "$1" 2> /dev/null
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
  got=${got% }
  if [ "$got" = "$3" ]; then
    echo "ok   $2"
  else
    echo "FAIL '$2': got '$got', want '$3'"; fails=$((fails + 1))
  fi
}

W=$WORK
expect _marlog "marlog --v" "--version"
expect _marlog "marlog --" "--calls --capture --count --detail --device-dir --duration --extcap-capture-filter --extcap-config --extcap-control-in --extcap-control-out --extcap-dlts --extcap-driver --extcap-interface --extcap-interfaces --extcap-version --fifo --help --json --pcapng --pcapng-kinds --version"
expect _marlog "marlog -i x --pcapng y --pcapng-kinds " "bchannel lapd ppp signalling"
expect _marlog "marlog -i x --pcapng y --pcapng-kinds lapd,s" "lapd,signalling"
expect _marlog "marlog -p --duration " ""
expect _marlog "marlog --capture --extcap-driver c" "capi"
expect _marlog "marlog --device-dir $W/tr" "$W/traces"
expect _marlog "marlog -i $W/trace.3 --json $W/trace.t" "$W/trace.txt"
expect _marlog "marlog -i $W/trace.3 --pcapng $W/trace.t" "$W/trace.txt"
expect _marlog "marlog -mo" "-moni"
expect _marlog "marlog -pr" "-proc"
expect _marlog "marlog -ti" "-time"
expect _marlog "marlog -i $W/trace." "$W/trace.3 $W/trace.txt"
expect _marlog "marlog -I $W/trace.3" "$W/trace.3"
expect _marlog "marlog -o $W/tr" "$W/trace.3 $W/trace.txt $W/traces"
expect _marlog "marlog -a $W/trace.t" "$W/trace.txt"
expect _marlog "marlog -d " ""
expect _marlog "marlog -s 1" ""
expect _marlog "marlog -time 8" ""
expect _marlog "marlog -m " ""
expect _marlog "marlog -proc " ""
# Options without a value leave the next word to the options.
expect _marlog "marlog -wmp -w" "-w -wmp"
expect _marlog "marlog -moni -s" "-s -stop"
expect _marlog "marlog -l $W/trace.3" ""
expect _qvmaint "qvmaint --f" "--fail-nores --fast"
expect _qvmaint "qvmaint --replay $W/trace.3" "$W/trace.3"
expect _qvmaint "qvmaint --dir $W/tr" "$W/traces"
expect _qvmaint "qvmaint --load " ""
[ $fails -eq 0 ]
