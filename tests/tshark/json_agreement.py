#!/usr/bin/env python3
"""Runs marlog with --json and --pcapng together on the sample and every
composed golden trace, reads the pcapng file back with tshark and joins the
JSON events with the packets by driver and sequence number (the packet
comments).

usage: json_agreement.py MARLOG COMPOSE SAMPLE_TRACE GOLDEN_DIR

- Every q931 event of a sent or received message has its signalling packet
  and every signalling packet its q931 event; message type, call reference,
  its flag and the cause agree with tshark's q931 fields.
- The first ppp event of a WAN PPP record agrees with tshark's protocol,
  code and identifier (for the protocols tshark dissects).
Exit 77 (skipped) when tshark is not installed.
"""
import json
import os
import re
import subprocess
import sys

from golden_traces import each_trace

FIELDS = ["frame.interface_id", "frame.comment", "q931.disc", "q931.call_ref_len", "q931.call_ref",
          "q931.call_ref_flag", "q931.message_type", "q931.cause_value", "ppp.protocol", "ppp.code",
          "ppp.identifier", "chap.code", "chap.identifier", "pap.code", "pap.identifier", "bap.type",
          "bap.identifier"]
# tshark fields of the code and identifier, per protocol; protocols tshark 4.0
# names but does not dissect are compared by protocol only.
CODE_FIELDS = {0xC223: ("chap.code", "chap.identifier"), 0xC023: ("pap.code", "pap.identifier"),
               0xC02D: ("bap.type", "bap.identifier")}
# (SPAP, NBFCP, IPXCP, CBCP, SLCCP).
NOT_DISSECTED = {0xC027, 0x803F, 0x802B, 0xC029, 0x80FB}

failures = []

# (trace, packet comment) -> why the JSON event and tshark differ.
KNOWN_DISAGREEMENTS = {
    ("calls/cut_collection", "driver 1, sequence 6, xlog code 21"):
        "a segment whose count claims one byte more than its entry holds: the text, and so its "
        "event, decodes the entry as its zero-padded copy and shows a cause value 0; the export "
        "carries only the bytes the trace holds, where the cause value is missing",
}


def ints(v):
    return [int(x, 0) for x in v.split(",") if x != ""]


def check_q931(name, comment, q, p):
    want = {}
    if "msg_type" in q:
        want["q931.message_type"] = q["msg_type"]
    if q["pd"] == 8 and "cause" in q:
        want["q931.cause_value"] = q["cause"]
    got = {
        "q931.message_type": (ints(p["q931.message_type"]) or [None])[0],
        "q931.cause_value": (ints(p["q931.cause_value"]) or [None])[0],
    }
    cr_len = (ints(p["q931.call_ref_len"]) or [0])[0]
    if cr_len in (1, 2) and not q.get("cut"):
        want["q931.call_ref"] = q["cr"]
        want["q931.call_ref_flag"] = q["cr_flag"]
        got["q931.call_ref"] = int(p["q931.call_ref"], 16) if p["q931.call_ref"] else None
        got["q931.call_ref_flag"] = (ints(p["q931.call_ref_flag"]) or [None])[0]
    for k, v in want.items():
        if got.get(k) != v:
            if (name, comment) in KNOWN_DISAGREEMENTS:
                continue
            failures.append(f"{name}: {comment}: {k} tshark {got.get(k)!r}, JSON {v!r}")


def check_ppp(name, comment, e, p):
    protocols = ints(p["ppp.protocol"])
    if e["protocol"] not in protocols:
        failures.append(f"{name}: {comment}: ppp.protocol tshark {protocols}, JSON {e['protocol']:#06x}")
        return
    if e["protocol"] in NOT_DISSECTED:
        return
    cf, idf = CODE_FIELDS.get(e["protocol"], ("ppp.code", "ppp.identifier"))
    if (ints(p[cf]) or [None])[0] != e.get("code"):
        failures.append(f"{name}: {comment}: {cf} tshark {p[cf]!r}, JSON {e.get('code')!r}")
    if (ints(p[idf]) or [None])[0] != e.get("id"):
        failures.append(f"{name}: {comment}: {idf} tshark {p[idf]!r}, JSON {e.get('id')!r}")


def run_trace(tshark, marlog, name, trace, work):
    pcap = os.path.join(work, "out.pcapng")
    lines = os.path.join(work, "out.jsonl")
    r = subprocess.run([marlog, "-i", trace, "-q", "--pcapng", pcap, "--json", lines],
                       capture_output=True, env=dict(os.environ, TZ="UTC"))
    if r.returncode not in (0, 1) or b"Sanitizer" in r.stderr:
        failures.append(f"{name}: marlog ended with {r.returncode}")
        return 0
    records = {}
    with open(lines, encoding="utf-8") as f:
        for line in f:
            o = json.loads(line)
            records.setdefault((o["driver"], o["seq"]), []).append(o)
    t = subprocess.run([tshark, "-r", pcap, "-T", "fields", "-E", "separator=\t", "-E", "occurrence=a",
                        "-E", "aggregator=,"] + sum([["-e", f] for f in FIELDS], []),
                       capture_output=True, text=True)
    if t.returncode != 0:
        failures.append(f"{name}: tshark cannot read the export: {t.stderr.strip()}")
        return 0
    packets = [dict(zip(FIELDS, l.split("\t"))) for l in t.stdout.splitlines()]
    signalled = set()
    checked = 0
    for p in packets:
        m = re.match(r"driver (\d+), sequence (\d+)", p["frame.comment"])
        key = (int(m.group(1)), int(m.group(2)))
        events = [e for o in records.get(key, []) for e in o["events"]]
        iface = int(p["frame.interface_id"])
        if iface == 1:
            q = [e for e in events if e["type"] == "q931" and not e.get("failed_call")]
            if len(q) != 1:
                failures.append(f"{name}: {p['frame.comment']}: {len(q)} q931 events for one signalling packet")
                continue
            signalled.add(key)
            check_q931(name, p["frame.comment"], q[0], p)
            checked += 1
        elif iface == 2:
            ppp = [e for e in events if e["type"] == "ppp"]
            if ppp and 0x003D not in ints(p["ppp.protocol"]):
                check_ppp(name, p["frame.comment"], ppp[0], p)
                checked += 1
    for key, objs in records.items():
        for o in objs:
            for e in o["events"]:
                if e["type"] == "q931" and not e.get("failed_call") and key not in signalled:
                    failures.append(f"{name}: driver {key[0]}, sequence {key[1]}: a q931 event without its packet")
    return checked


def main():
    code, total = each_trace(sys.argv, __doc__, "marlog-json-agree.", run_trace)
    if code is not None:
        return code
    for f in failures:
        print("FAIL", f)
    print(f"{total} packets joined with their JSON events, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
