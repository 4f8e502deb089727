#!/usr/bin/env python3
"""Holds the call ledger (marlog --calls) against tshark's reading of the
pcapng export of the same traces.

usage: calls_agreement.py MARLOG COMPOSE SAMPLE_TRACE CALLS_GOLDEN_DIR

For the bundled sample and every composed trace of the calls golden cases,
one marlog run writes the ledger and the export (--calls --pcapng FILE).
tshark's Q.931 fields of the signalling packets (call reference and flag,
message type, cause values, direction, the driver from the packet comment)
are joined into calls here, by the same rules the ledger states: driver, call
reference and the allocating side (flag clear on the side's own messages); a
call begins with SETUP and ends with RELEASE or with a RELEASE COMPLETE
without one; a message that fits no call is unmatched. Per call the message
sequence tshark shows must give what the ledger line says: direction,
alerting and connect seen, who sent the first clearing message, the first
cause value of the clearing messages; the ended and open calls and the unmatched count must agree.
Exit 77 (skipped) when tshark is not installed.
"""
import os
import re
import subprocess
import sys

from golden_traces import each_trace

SETUP, ALERT, CONN, DISC, REL, REL_COM = 0x05, 0x01, 0x07, 0x45, 0x4D, 0x5A
FIELDS = ["frame.comment", "frame.p2p_dir", "q931.disc", "q931.call_ref_len", "q931.call_ref",
          "q931.call_ref_flag", "q931.message_type", "q931.cause_value"]

failures = []


def fail(trace, text):
    failures.append(f"{trace}: {text}")


def tshark_calls(tshark, pcap):
    out = subprocess.run([tshark, "-r", pcap, "-Y", "q931", "-T", "fields", "-E", "separator=\t",
                          "-E", "occurrence=a", "-E", "aggregator=,"] + sum([["-e", f] for f in FIELDS], []),
                         capture_output=True, text=True, check=True).stdout
    open_calls, ended, unmatched, sequences = {}, [], 0, []
    for line in out.splitlines():
        comment, p2p, pd, crlen, cr, flag, mt, causes = (line.split("\t") + [""] * 8)[:8]
        driver = int(re.match(r"driver (\d+)", comment).group(1))
        if int(pd, 16) != 0x08 or not crlen or int(crlen) == 0 or not cr or int(cr, 16) == 0 or p2p == "":
            continue  # global or dummy reference, no direction: outside calls on both sides
        sent = p2p == "0"
        flag = flag in ("1", "True")
        mt = int(mt, 16)
        cause = int(causes.split(",")[0]) if causes else None
        key = (driver, int(cr, 16), sent != flag)
        call = open_calls.get(key)
        if mt == SETUP and not flag:
            if call and call["phase"] == "setup" and call["out"] == sent:
                call["seq"].append(mt)
                continue
            if call and call["phase"] != "released":
                unmatched += 1
                continue
            open_calls[key] = {"driver": driver, "cr": int(cr, 16), "out": sent, "seq": [mt],
                               "alert": False, "connect": False, "cleared": None, "cause": None,
                               "phase": "setup"}
            continue
        if not call or mt == SETUP:
            unmatched += 1
            continue
        if call["phase"] == "released":
            if mt == REL_COM:
                del open_calls[key]
            else:
                unmatched += 1
            continue
        call["seq"].append(mt)
        if call["cause"] is None and mt in (DISC, REL, REL_COM):
            call["cause"] = cause  # the first cause of the clearing messages
        if mt == ALERT:
            call["alert"] = True
        elif mt == CONN:
            call["connect"] = True
        elif mt in (DISC, REL, REL_COM):
            if call["cleared"] is None:
                call["cleared"] = "local" if sent else "remote"
            call["phase"] = "disconnecting" if mt == DISC else "released"
            if mt != DISC:
                ended.append(call)
                if mt == REL_COM:
                    del open_calls[key]
    still = [c for c in open_calls.values() if c["phase"] != "released"]
    return ended, still, unmatched


LINE = re.compile(r"^(CALL|OPEN) \S+ drv (\d+) cr ([0-9a-f]{4}) (in |out) .* alert (\S+) connect (\S+) "
                  r"duration \S+ cleared (\S+) cause (-|\d+)")


def ledger_calls(text):
    ended, still, unmatched = [], [], None
    for line in text.splitlines():
        m = LINE.match(line)
        if m:
            c = {"driver": int(m.group(2)), "cr": int(m.group(3), 16), "out": m.group(4) == "out",
                 "alert": m.group(5) != "-", "connect": m.group(6) != "-",
                 "cleared": None if m.group(7) == "-" else m.group(7),
                 "cause": None if m.group(8) == "-" else int(m.group(8))}
            (ended if m.group(1) == "CALL" else still).append(c)
        u = re.match(r"^messages: \d+, unmatched (\d+)", line)
        if u:
            unmatched = int(u.group(1))
    return ended, still, unmatched


def compare(name, theirs, ours, what):
    keys = ("driver", "cr", "out", "alert", "connect", "cleared", "cause")
    t = sorted(tuple(c[k] for k in keys) for c in theirs)
    o = sorted(tuple(c[k] for k in keys) for c in ours)
    if t != o:
        fail(name, f"{what} calls differ:\n    tshark {t}\n    marlog {o}")
    return len(t)


def run(tshark, marlog, name, trace, work):
    pcap = os.path.join(work, "calls.pcapng")
    r = subprocess.run([marlog, "-i", trace, "--calls", "--pcapng", pcap], capture_output=True,
                       env=dict(os.environ, TZ="UTC"))
    if r.returncode != 0:
        fail(name, f"marlog ended with {r.returncode}: {r.stderr.decode('latin-1')[-300:]}")
        return 0
    t_ended, t_open, t_unmatched = tshark_calls(tshark, pcap)
    m_ended, m_open, m_unmatched = ledger_calls(r.stdout.decode("latin-1"))
    n = compare(name, t_ended, m_ended, "ended") + compare(name, t_open, m_open, "open")
    if t_unmatched != m_unmatched:
        fail(name, f"unmatched: tshark {t_unmatched}, marlog {m_unmatched}")
    if os.environ.get("CROSSCHECK_VERBOSE"):
        print(f"{name}: {n} calls, {m_unmatched} unmatched")
    return n


def main():
    code, total = each_trace(sys.argv, __doc__, "marlog-calls.", run, must_compose=True)
    if code is not None:
        return code
    for f in failures:
        print("FAIL", f)
    print(f"{total} calls compared, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
