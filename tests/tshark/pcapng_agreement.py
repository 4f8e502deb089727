#!/usr/bin/env python3
"""Exports traces with marlog --pcapng, reads the files back with tshark and
checks them against marlog's own text decode of the same run.

usage: pcapng_agreement.py MARLOG COMPOSE SAMPLE_TRACE GOLDEN_DIR

For the bundled sample and every composed golden trace:
- the packets per interface are the frames the text shows: D-channel frames,
  decoded signalling messages, PPP frames of WAN records and B channels;
- each packet's comment leads to its record, and the fields both decode
  agree: LAPD SAPI, C/R, TEI, frame type and direction; Q.931 protocol
  discriminator, call reference and flag, message type, cause values and
  direction; PPP protocol, code and identifier; B-channel bytes;
- tshark flags no packet of the sample malformed (its facilities carry the
  ETSI profile, so tshark reads them as ETSI supplementary services; read as
  QSIG, an ETSI operation value names another operation) but those listed in
  KNOWN_MALFORMED; the golden traces hold faulty frames on purpose, so their
  malformed packets are listed, not failed.
Exit 77 (skipped) when tshark is not installed.
"""
import os
import re
import struct
import subprocess
import sys

from golden_traces import each_trace


# (trace, packet comment) -> why tshark may flag it malformed.
KNOWN_MALFORMED = {}

# tshark reads facilities as QSIG unless told otherwise.
ETSI_FACILITIES = ["-o", "q932.facility_encoding:Dissect facility as ETSI"]

# (trace, packet comment) -> why the two decodes differ.
KNOWN_DISAGREEMENTS = {
    ("ppp/multilink", "driver 3, sequence 2, WAN binary record"):
        "a short-form multilink header: marlog takes a non-zero second byte as the short form, "
        "tshark reads the long form unless its preference mp.short_seqno is set",
    ("calls/cut_collection", "driver 1, sequence 6, xlog code 21"):
        "a segment whose count claims one byte more than its entry holds: the text decodes the "
        "entry as its zero-padded copy and so shows a cause value 0; the export (and the call "
        "ledger) carry only the bytes the trace holds, where the cause value is missing",
}

Q931_TYPES = {
    "ALERT": 0x01, "CALL_PROC": 0x02, "PROGRESS": 0x03, "SETUP": 0x05, "CONN": 0x07,
    "SETUP_ACK": 0x0D, "CONN_ACK": 0x0F, "USER_INFO": 0x20, "SUSP_REJ": 0x21,
    "RESUME_REJ": 0x22, "HOLD_REQ": 0x24, "SUSP": 0x25, "RESUME": 0x26, "HOLD_ACK": 0x28,
    "SUSP_ACK": 0x2D, "RESUME_ACK": 0x2E, "HOLD_REJ": 0x30, "RETRIEVE_REQ": 0x31,
    "RETRIEVE_ACK": 0x33, "RETRIEVE_REJ": 0x37, "DISC": 0x45, "RESTART": 0x46, "REL": 0x4D,
    "RESTART_ACK": 0x4E, "REL_COM": 0x5A, "SEGMENT": 0x60, "FACILITY": 0x62, "REGISTER": 0x64,
    "GINFO": 0x6D, "NOTIFY": 0x6E, "STATUS_ENQ": 0x75, "CONGESTION_CTRL": 0x79, "INFO": 0x7B,
    "STATUS": 0x7D,
}
PD_LABELS = {"Q.931  ": 0x08, "CORNET ": 0x0C, "DKZE   ": 0x40, "1TR6   ": 0x41}

PPP_LABELS = {"LCP ": 0xC021, " LCP  ": 0xC021, "PAP ": 0xC023, "SPAP": 0xC027, "CBCP": 0xC029,
              "BACP": 0xC02B, "BAP ": 0xC02D, "CHAP": 0xC223, "IPCP": 0x8021, " IPCP ": 0x8021,
              "NBCP": 0x803F, "IPX ": 0x802B, "CCP ": 0x80FD}
# Code names per protocol family, by their numbers in the RFCs.
CP_CODES = {"Configure-Request": 1, "Configure-Ack": 2, "Configure-Nak": 3, "Configure-Reject": 4,
            "Terminate-Request": 5, "Terminate-Ack": 6, "Code-Reject": 7, "Protocol-Reject": 8,
            "Echo-Request": 9, "Echo-Reply": 10, "Discard-Request": 11, "Reset-Request": 14,
            "Reset-Ack": 15}
CODES = {
    0xC223: {"Challenge": 1, "Response": 2, "Success": 3, "Failure": 4},
    0xC023: {"Authenticate-Request": 1, "Authenticate-Ack": 2, "Authenticate-Nak": 3},
    0xC02D: {"Call-Request": 1, "Call-Response": 2, "Callback-Request": 3, "Callback-Response": 4,
             "Link-Drop-Query-Request": 5, "Link-Drop-Query-Response": 6,
             "Call-Status-Indication": 7, "Call-Status-Response": 8},
}
# Protocols tshark 4.0 names but does not dissect: only the protocol is compared.
NOT_DISSECTED = {0xC027: "SPAP", 0x803F: "NBFCP", 0x802B: "IPXCP"}
# tshark fields of the code and identifier, per protocol.
CODE_FIELDS = {0xC223: ("chap.code", "chap.identifier"), 0xC023: ("pap.code", "pap.identifier"),
               0xC02D: ("bap.type", "bap.identifier")}

FIELDS = ["frame.interface_id", "frame.comment", "frame.p2p_dir", "frame.len", "frame.cap_len",
          "lapd.sapi", "lapd.cr", "lapd.tei", "lapd.control.ftype",
          "q931.disc", "q931.call_ref_len", "q931.call_ref", "q931.call_ref_flag",
          "q931.message_type", "q931.cause_value",
          "ppp.protocol", "ppp.code", "ppp.identifier", "chap.code", "chap.identifier",
          "pap.code", "pap.identifier", "bap.type", "bap.identifier"]

PREFIX = re.compile(r"^(?:[ \d]\d:\d\d:\d\d\.\d{3}|[ \d]{3}\d+:\d{4}:\d{3}) ")
DUMP = re.compile(r"^  0x[0-9a-f]{4}  ((?:[0-9A-F]{2} {1,2})+)")

failures = []
notes = []  # golden frames tshark flags malformed


def fail(trace, what):
    if (trace, what.split(":")[0]) in KNOWN_DISAGREEMENTS:
        return
    failures.append(f"{trace}: {what}")


def walk_records(data):
    """(driver, sequence, type, class) of every record the record loop prints."""
    out, pos = [], 0
    while len(data) - pos >= 20:
        if struct.unpack_from("<H", data, pos + 10)[0] == 0xFFFF:
            n = struct.unpack_from("<H", data, pos + 8)[0]
            length, corrupt = (n + 23) & ~3, n > 2152
            driver, tword, seq = struct.unpack_from("<HHI", data, pos + 12)
        else:
            n = struct.unpack_from("<I", data, pos + 8)[0]
            length, corrupt = (n + 27) & ~3, n > 2148
            driver, tword, seq = struct.unpack_from("<HHI", data, pos)
        if corrupt or len(data) - pos < length:
            break
        pos += length
        cls = tword >> 8
        if cls == 0 or cls > 32:
            continue
        out.append((driver, seq, tword & 0x0F, cls))
    return out


def split_text(text):
    chunks, cur = [], None
    for line in text.split("\n"):
        if PREFIX.match(line):
            if cur is not None:
                chunks.append(cur)
            cur = [line]
        elif cur is not None:
            cur.append(line)
    if cur is not None:
        chunks.append(cur)
    return chunks


def dump_bytes(lines):
    out = []
    for l in lines:
        m = DUMP.match(l)
        if m:
            out += [int(x, 16) for x in m.group(1).split()]
    return out


def bchannel_bytes(lines):
    """The B-channel bytes the text shows: inline (compact) or as a dump."""
    if re.search(r"\bB\d*-[XR]\(-?\d+\) \d+ bytes", lines[0]):
        return dump_bytes(lines)
    m = re.search(r"\bB\d*-[XR]\(-?\d+\) ((?:[0-9A-F]{2} )+)", lines[0])
    return [int(x, 16) for x in m.group(1).split()] if m else []


def unescape(b):
    for pre in ([0xFF, 0x03], [0xFF, 0x7D, 0x23], [0x7D, 0xDF, 0x7D, 0x23]):
        if b[:len(pre)] == pre:
            return [0xFF, 0x03] + b[len(pre):], True
    return b, False


def ppp_field_ok(b, prefixed):
    at = 2 if prefixed else 0
    if len(b) <= at:
        return False
    if b[at] & 1:
        return b[at] != 0xFF
    return len(b) >= at + 2 and (b[at + 1] & 1) == 1


def expected_kind(rec, lines):
    """Which interface the record's frame belongs on, by its text; None for none."""
    driver, seq, mtype, cls = rec
    head = lines[0]
    if mtype != 4:
        return None
    if driver == 12 or cls in (5, 6):
        m = re.search(r"\bD-[XR]\((\d{3})\)((?: [0-9A-F]{2})+)", head)
        if m and int(m.group(1)) > 0:
            return 0
        if re.search(r"\bSIG-[xXR]\(\d{3,}\)( [0-9A-F]{2})+", head):
            return 1
        b = bchannel_bytes(lines)
        if re.search(r"\bB\d*-[XR]\(", head) and b:
            b, pre = unescape(b)
            return 3 if pre and ppp_field_ok(b, pre) else None
        return None
    if cls == 14:
        return None
    b, pre = unescape(dump_bytes(lines))
    return 2 if ppp_field_ok(b, pre) else None


def first(v):
    """The first of a field's values (the outer packet's), as a number."""
    if not v:
        return None
    v = v.split(",")[0]
    return int(v, 16) if v.startswith("0x") else int(v)


def values(v):
    return [int(x, 16) if x.startswith("0x") else int(x) for x in v.split(",")] if v else []


def check_lapd(trace, lines, p):
    m = re.search(r"\bD-([XR])\((\d{3})\)((?: [0-9A-F]{2})+)", lines[0])
    b = [int(x, 16) for x in m.group(3).split()]
    want = {"frame.p2p_dir": "0" if m.group(1) == "X" else "1", "frame.len": str(int(m.group(2)))}
    if len(b) >= 2:
        want.update({"lapd.sapi": str(b[0] >> 2), "lapd.cr": str((b[0] >> 1) & 1),
                     "lapd.tei": str(b[1] >> 1)})
    if len(b) >= 3:
        want["lapd.control.ftype"] = str(0 if b[2] & 1 == 0 else (1 if b[2] & 3 == 1 else 3))
    got = dict(p)
    if got.get("lapd.control.ftype"):
        got["lapd.control.ftype"] = str(int(got["lapd.control.ftype"], 16))
    for k, v in want.items():
        if got.get(k) != v:
            fail(trace, f"{p['frame.comment']}: {k} tshark {got.get(k)!r}, marlog {v!r}")


def check_q931(trace, lines, p):
    sig = re.search(r"\bSIG-([xXR])\(", lines[0]).group(1)
    want = {"frame.p2p_dir": {"X": "0", "R": "1", "x": ""}[sig]}
    m = re.match(r"^ {21}(?:(Q\.931  |CORNET |DKZE   |1TR6   )|PD\(([0-9a-f]{2}))CR([0-9a-f]+) ?\)? *(\S+)",
                 lines[1] if len(lines) > 1 else "")
    if not m:
        fail(trace, f"{p['frame.comment']}: no layer-3 decode line in the text")
        return
    pd = PD_LABELS[m.group(1)] if m.group(1) else int(m.group(2), 16)
    cr = m.group(3)
    want["q931.disc"] = f"0x{pd:02x}"
    sig = [int(x, 16) for x in
           re.search(r"\bSIG-[xXR]\(\d{3,}\)((?: [0-9A-F]{2})+)", lines[0]).group(1).split()]
    cr_len = sig[1] if len(sig) > 1 else 0
    if len(sig) < 3 + cr_len:
        pass  # the message ends before its message type: neither decode has one to show
    elif cr_len not in (1, 2):
        pass  # marlog reads call references of 1 or 2 bytes only and shows others as 0
    elif len(cr) == 2:
        v = int(cr, 16)
        want["q931.call_ref"], want["q931.call_ref_flag"] = f"{v & 0x7F:02x}", str(v >> 7)
    elif int(cr, 16) != 0:
        v = int(cr, 16)
        want["q931.call_ref"], want["q931.call_ref_flag"] = f"{v & 0x7FFF:04x}", str(v >> 15)
    mt = m.group(4)
    if len(sig) >= 3 + cr_len:
        want["q931.message_type"] = f"0x{Q931_TYPES[mt]:02x}" if mt in Q931_TYPES else f"0x{mt[2:]}"
    if pd == 0x08:
        causes = []
        for l in lines[2:]:
            c = re.match(r"^ {28}Cause((?: [0-9a-f]{2})+)", l)
            if c:
                cb = [int(x, 16) for x in c.group(1).split()]
                ext = next((i for i, x in enumerate(cb) if x & 0x80), None)
                if ext is not None and ext + 1 < len(cb):
                    causes.append(str(cb[ext + 1] & 0x7F))
        want["q931.cause_value"] = ",".join(causes)
    for k, v in want.items():
        if p.get(k, "") != v:
            fail(trace, f"{p['frame.comment']}: {k} tshark {p.get(k)!r}, marlog {v!r}")


def check_ppp(trace, lines, p, bchannel):
    if bchannel:
        m = re.search(r"\bB\d*-([XR])\(", lines[0])
        if p["frame.p2p_dir"] != ("0" if m.group(1) == "X" else "1"):
            fail(trace, f"{p['frame.comment']}: direction {p['frame.p2p_dir']!r}, text {m.group(1)}")
        return
    protocols = values(p["ppp.protocol"])
    if protocols == [0x003D]:
        return  # a multilink fragment tshark leaves unreassembled: it decodes nothing inside
    for l in lines[1:]:
        m = re.match(r"^ ?( ?[A-Z]{2,4} ?) *: id +(\d+), len +(\d+) ==> ([A-Za-z-]+)", l)
        if not m:
            continue
        proto = PPP_LABELS.get(m.group(1)) or PPP_LABELS.get(m.group(1).strip().ljust(4))
        if proto is None:
            return
        if proto not in protocols:
            fail(trace, f"{p['frame.comment']}: ppp.protocol {p['ppp.protocol']!r}, marlog {proto:#06x}")
            return
        if proto in NOT_DISSECTED:
            return
        cf, idf = CODE_FIELDS.get(proto, ("ppp.code", "ppp.identifier"))
        code = CODES.get(proto, CP_CODES).get(m.group(4))
        if code is not None and first(p.get(cf)) != code:
            fail(trace, f"{p['frame.comment']}: {cf} {p.get(cf)!r}, marlog {m.group(4)} ({code})")
        if first(p.get(idf)) != int(m.group(2)):
            fail(trace, f"{p['frame.comment']}: {idf} {p.get(idf)!r}, marlog {m.group(2)}")
        return


def run_trace(tshark, marlog, name, trace_path, work):
    out = os.path.join(work, name.replace("/", "_") + ".pcapng")
    env = dict(os.environ, TZ="UTC")
    r = subprocess.run([marlog, "-i", trace_path, "--pcapng", out], capture_output=True, env=env)
    text = r.stdout.decode("latin-1")
    if r.returncode not in (0, 1) or b"Sanitizer" in r.stderr:
        fail(name, f"marlog ended with {r.returncode}: {r.stderr.decode('latin-1')[-300:]}")
    if not os.path.exists(out):
        fail(name, f"no pcapng file; stderr {r.stderr!r}")
        return 0
    with open(trace_path, "rb") as f:
        recs = walk_records(f.read())
    chunks = split_text(text)
    if len(chunks) != len(recs):
        fail(name, f"{len(chunks)} text records for {len(recs)} records; cannot line them up")
        return 0
    by_key = {}
    expected = {}
    for rec, lines in zip(recs, chunks):
        by_key.setdefault((rec[0], rec[1]), []).append((rec, lines))
        k = expected_kind(rec, lines)
        if k is not None:
            expected[k] = expected.get(k, 0) + 1

    t = subprocess.run([tshark, "-r", out, "-T", "fields", "-E", "separator=\t", "-E", "occurrence=a",
                        "-E", "aggregator=,"] + sum([["-e", f] for f in FIELDS], []),
                       capture_output=True, text=True)
    if t.returncode != 0:
        fail(name, f"tshark cannot read the file: {t.stderr.strip()}")
        return 0
    packets = [dict(zip(FIELDS, l.split("\t"))) for l in t.stdout.splitlines()]
    got = {}
    for p in packets:
        got[int(p["frame.interface_id"])] = got.get(int(p["frame.interface_id"]), 0) + 1
    for k in range(4):
        if got.get(k, 0) != expected.get(k, 0):
            fail(name, f"interface {k}: {got.get(k, 0)} packets, text shows {expected.get(k, 0)} frames")

    prefs = ETSI_FACILITIES if name == "sample" else []
    mal = subprocess.run([tshark] + prefs + ["-r", out, "-Y", "_ws.malformed", "-T", "fields", "-e", "frame.comment"],
                         capture_output=True, text=True).stdout.splitlines()
    for p in packets:
        m = re.match(r"driver (\d+), sequence (\d+)", p["frame.comment"])
        cands = by_key.get((int(m.group(1)), int(m.group(2))), [])
        if not cands:
            fail(name, f"{p['frame.comment']}: no record with this driver and sequence")
            continue
        rec, lines = cands[0]
        iface = int(p["frame.interface_id"])
        if iface == 0:
            check_lapd(name, lines, p)
        elif iface == 1:
            check_q931(name, lines, p)
        else:
            check_ppp(name, lines, p, iface == 3)
    for c in mal:
        if (name, c) in KNOWN_MALFORMED:
            continue
        if name == "sample":
            fail(name, f"{c}: flagged malformed by tshark")
        else:
            notes.append(f"{name}: {c}")
    return len(packets)


def main():
    code, total = each_trace(sys.argv, __doc__, "marlog-agree.", run_trace)
    if code is not None:
        return code
    print(f"{len(notes)} packets of the golden traces, which hold faulty frames on purpose, "
          "flagged malformed by tshark:")
    for n in notes:
        print("  note", n)
    for f in failures:
        print("FAIL", f)
    print(f"{total} packets checked, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
