#!/usr/bin/env python3
"""Decodes PPP frames and Q.931 messages with marlog (-q --detail) and with
tshark and compares the fields both decode.

usage: crosscheck.py MARLOG COMPOSE

The frames are written by hand from RFC 1661, 1332, 1570, 2097, 2125, 2509
and Q.931, Q.932, ETSI and ECMA QSIG. tshark reads them from pcap files
(LINKTYPE_PPP 9; LINKTYPE_LAPD 203 behind an I-frame header), marlog from a
composed trace (binary PPP records, code-21 signalling records). Exit 77
(skipped) when tshark is not installed.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77

# (name, kind, hex bytes): kind "ppp" is a frame from the address field on,
# "q931" a layer-3 message from the protocol discriminator on.
CASES = [
    ("lcp-request", "ppp", "ff03c021 01 01 0016 0104 05dc 0304 c023 0506 12345678 0702 0802"),
    ("lcp-fcs", "ppp", "ff03c021 01 18 000a 0903 06 0903 01"),
    ("lcp-terminate", "ppp", "ff03c021 05 02 0004"),
    ("ipcp-addresses", "ppp", "ff038021 01 01 0010 0306 0a010101 8106 08080808"),
    ("ipcp-short-last", "ppp", "ff038021 01 0a 000c 0306 0a010101 9002"),
    ("ipcp-iphc", "ppp", "ff038021 01 05 0012 020e 0061 000f 000f 0100 0005 00a8"),
    ("ipcp-vj", "ppp", "ff038021 02 03 000a 0206 002d 0f 01"),
    ("nbfcp-mac-required", "ppp", "ff03803f 01 03 000b 0305 012c 01 0402"),
    ("bap-phone-delta", "ppp", "ff03c02d 03 03 0014 0105 0040 01 020b 010303 0206 34333231"),
    ("q931-congestion", "q931", "08 01 81 79 bf 08 02 82 a2"),
    ("q931-setup", "q931", "08 01 05 05 a1 0403 8090a2 1801 89 b0 b5 d2 a0 6c04 0181 3132 7004 81 333435"),
    ("q931-disconnect", "q931", "08 01 85 45 0802 8090"),
    ("qsig-linked-id", "q931", "08 01 01 62 1c12 9f a10f 020118 800101 020102 800444617665"),
    ("qsig-two-invokes", "q931",
     "08 01 01 62 1c1b 9f a10b 020101 020100 8003414243 a10b 020102 020101 8003444546"),
    ("etsi-invoke", "q931", "08 01 01 62 1c0d 91 a10a 020105 020107 30020a00"),
    # Element fields (marlog --detail): bearer capability, primary-rate channel
    # number, progress description and location, number type, plan and digits,
    # date/time, cause location.
    ("q931-setup-fields", "q931",
     "08 01 07 05 0403 9090a3 1803 a98391 1e02 8288 6c05 2183 313233 7004 c1 343536"),
    ("q931-connect-fields", "q931", "08 01 87 07 2906 1a010f09141e 4c03 4180 37 1e02 8a82"),
    ("q931-disconnect-fields", "q931", "08 01 87 45 0802 8491 1e02 8488"),
]

# Disagreements that are understood: (case, fact) -> reason.
KNOWN = {
    # "*": tshark decodes nothing of the packet past the protocol field.
    ("nbfcp-mac-required", "*"):
        "tshark 4.0 names NBFCP (0x803F) but has no dissector for it, so the packet is raw data",
}
# Names are not compared, only numbers and digits: tshark calls BAP Link Type 1
# "X.25" (it reads RFC 2125's bit set as an enumeration) and names local
# operations under profile 0x91 from the QSIG table; the values agree.

PPP_LABELS = {"LCP": 0xC021, "IPCP": 0x8021, "NBCP": 0x803F, "BAP": 0xC02D, "BACP": 0xC02B,
              "CCP": 0x80FD}
PPP_CODES = {"Configure-Request": 1, "Configure-Ack": 2, "Configure-Nak": 3,
             "Configure-Reject": 4, "Terminate-Request": 5, "Terminate-Ack": 6,
             "Code-Reject": 7, "Call-Request": 1, "Callback-Request": 3}
# Option lines by their text, per protocol.
PPP_OPTIONS = {
    0xC021: [("Maximum-Receive-Unit", 1), ("Async-CC-Map", 2), ("Authentication-Protocol", 3),
             ("Magic-Number", 5), ("Protocol-Field-Compression", 7),
             ("Addr-and-Control-Field-Compression", 8), ("FCS-Alternatives", 9)],
    0x8021: [("IP Addresses", 1), ("IP compression Protocol", 2),
             ("Van Jacobson Compressed TCP/IP", 2), ("IP Address", 3),
             ("Primary   DNS  Address", 0x81), ("Option 0x", None)],
    0x803F: [("Name-Projection", 1), ("Peer Information", 2), ("Multicast-Filtering", 3),
             ("IEEE-MAC-Address-Required", 4)],
    0xC02D: [("Link Type", 1), ("Phone Delta", 2), ("No Phone Number needed", 3)],
}
Q931_TYPES = {"SETUP": 0x05, "CONN": 0x07, "DISC": 0x45, "FACILITY": 0x62, "CONGESTION_CTRL": 0x79}
Q931_ELEMENTS = {"Sending complete": 0xA1, "MORE": 0xA0, "Congestion level": 0xB0,
                 "Repeat indicator": 0xD0, "Bearer Capability": 0x04, "Cause": 0x08,
                 "Channel Id": 0x18, "Facility": 0x1C, "Calling Party Number": 0x6C,
                 "Called Party Number": 0x70, "Progress Indicator": 0x1E, "Date": 0x29,
                 "Connected Number": 0x4C}


def unhex(s):
    return bytes.fromhex(s.replace(" ", ""))


def add(facts, key, value):
    facts.setdefault(key, []).append(value)


# --- marlog -----------------------------------------------------------------

def marlog_ppp(lines):
    facts = {}
    proto = None
    for line in lines:
        m = re.match(r"^ {1,2}(\w+) *: id +(\d+), len +(\d+) ==> (\S+)", line)
        if m and proto is None:
            proto = PPP_LABELS.get(m.group(1), -1)
            add(facts, "ppp.protocol", proto)
            add(facts, "ppp.code", PPP_CODES.get(m.group(4), -1))
            add(facts, "ppp.id", int(m.group(2)))
            add(facts, "ppp.length", int(m.group(3)))
            facts["ppp.options"] = []
            continue
        m = re.match(r"^        - (.*)", line)
        if not m or proto is None:
            m = re.match(r"^          -- (.*)", line)
            if m:
                sub = m.group(1)
                if (u := re.match(r"Unique Digits (\d+)$", sub)):
                    add(facts, "bap.unique_digits", int(u.group(1)))
                if (u := re.match(r"Subscriber Number '(.*)'$", sub)):
                    add(facts, "bap.subscriber", u.group(1))
                if (u := re.match(r"Speed (\d+) kBit/s", sub)):
                    add(facts, "bap.link_speed", int(u.group(1)))
                if sub == "ISDN":
                    add(facts, "bap.link_type", 1)
            continue
        text = m.group(1)
        opt = next((t for name, t in PPP_OPTIONS.get(proto, []) if text.startswith(name)), -1)
        if opt is None:
            opt = int(text[9:11], 16)
        facts["ppp.options"].append(opt)
        for pattern, key, conv in (
                (r"Maximum-Receive-Unit (\d+)", "lcp.mru", int),
                (r"Magic-Number 0x(\w+)", "lcp.magic", lambda v: int(v, 16)),
                (r"Authentication-Protocol ==> PAP", "lcp.auth", lambda v: 0xC023),
                (r"IP Address (\S+)", "ipcp.address", str),
                (r"Primary   DNS  Address (\S+)", "ipcp.dns1", str),
                (r"IP compression Protocol 0x(\w+)", "ipcp.compression", lambda v: int(v, 16)),
                (r"Van Jacobson", "ipcp.compression", lambda v: 0x2D),
                (r" Max-Slot-Id (\d+)", "ipcp.max_slot", int),
                (r" Comp-Slot-Id (\d+)", "ipcp.comp_slot", int),
                (r" TCP_SPACE (\d+)", "iphc.tcp_space", int),
                (r"NON_TCP_SPACE (\d+)", "iphc.non_tcp_space", int),
                (r"F_MAX_PERIOD (\d+)", "iphc.f_max_period", int),
                (r"F_MAX_TIME (\d+)", "iphc.f_max_time", int),
                (r" MAX_HEADER (\d+)", "iphc.max_header", int),
                (r"Multicast-Filtering - Period (\d+)", "nbfcp.period", int)):
            if (v := (re.search if pattern[0] == " " or "_" in pattern else re.match)(pattern, text)):
                add(facts, key, conv(v.group(1) if v.groups() else ""))
        if (v := re.match(r"FCS-Alternatives ==> (.*) FCS$", text)):
            bits = {"Null": 1, "CCITT 16-Bit": 2, "CCITT 32-Bit": 4}
            add(facts, "lcp.fcs", sum(bits.get(p, 0) for p in v.group(1).split(" + ")))
    return facts


# Detail lines of an element, by element and field name -> fact.
DETAIL_FACTS = {
    ("Bearer Capability", "transfer capability"): "q931.itc",
    ("Channel Id", "channel number"): "q931.channel",
    ("Progress Indicator", "description"): "q931.progress",
    ("Progress Indicator", "location"): "q931.progress_location",
    ("Cause", "location"): "q931.cause_location",
    ("Calling Party Number", "type of number"): "q931.number_type",
    ("Called Party Number", "type of number"): "q931.number_type",
    ("Connected Number", "type of number"): "q931.number_type",
    ("Calling Party Number", "numbering plan"): "q931.number_plan",
    ("Called Party Number", "numbering plan"): "q931.number_plan",
    ("Connected Number", "numbering plan"): "q931.number_plan",
}


def detail_value(text):
    """The number of "name (N)" or "name (0xNN)", or the plain number."""
    v = re.search(r"\((0x[0-9a-f]+|\d+)\)$", text) or re.match(r"^(\d+)", text)
    return num(v.group(1)) if v else text


def marlog_q931(lines):
    facts = {}
    in_message = False
    element = None
    for line in lines:
        d = re.match(r"^ {30}([^:]+): (.*)$", line)
        if d and element:
            field, text = d.groups()
            if (element, field) in DETAIL_FACTS:
                add(facts, DETAIL_FACTS[(element, field)], detail_value(text))
            if field == "digits":
                add(facts, "q931.number_digits", text.strip("'"))
            if field == "date/time":
                add(facts, "q931.date_time", text)
            continue
        m = re.match(r"^ {21}(Q\.931  )CR(\w+) (\S+)", line)
        if m:
            in_message = True
            add(facts, "q931.pd", 0x08)
            cr = int(m.group(2), 16)
            add(facts, "q931.cr", (cr & 0x7F, cr >> 7))
            add(facts, "q931.type", Q931_TYPES.get(m.group(3), -1))
            facts["q931.elements"] = []
            continue
        if not in_message:
            continue
        m = re.match(r"^ {28}(\S.*)", line)
        if m:
            text = m.group(1)
            name = next((n for n in Q931_ELEMENTS if text.startswith(n)), None)
            element = name
            facts["q931.elements"].append(Q931_ELEMENTS[name] if name else -1)
            if name == "Cause":
                octets = [int(x, 16) for x in re.findall(r" ([0-9a-f]{2})", text.split("'")[0])]
                ext = next(i for i, o in enumerate(octets) if o & 0x80)
                add(facts, "q931.cause", octets[ext + 1] & 0x7F)
            if name in ("Calling Party Number", "Called Party Number"):
                add(facts, "q931.digits", text.split("'")[1])
            continue
        for pattern, key, conv in ((r"^ +InvokeID 0x(\w+)$", "ros.invoke_id", lambda v: int(v, 16)),
                                   (r"^ +OP .*\((\d+)\)$", "ros.operation", int),
                                   (r"^ +(\w\w) Protocol Profile", "ros.profile",
                                    lambda v: int(v, 16) & 0x1F)):
            if (v := re.match(pattern, line)):
                add(facts, key, conv(v.group(1)))
    return facts


def run_marlog(marlog, compose, work):
    case_path = os.path.join(work, "crosscheck.case")
    trace = os.path.join(work, "crosscheck.trace")
    with open(case_path, "w") as f:
        for i, (_, kind, text) in enumerate(CASES):
            stamp = "t=11:%02d:%02d.000" % (i // 60, i % 60)
            data = " ".join("%02x" % b for b in unhex(text))
            if kind == "ppp":
                f.write("rec %s drv=3 class=2 type=bin | %s\n" % (stamp, data))
            else:
                n = len(unhex(text)) + 4
                f.write("rec %s class=5 type=bin | u8:21 u8:2 le16:1 le16:%d  le16:0x10 le16:0  %s\n"
                        % (stamp, n, data))
    subprocess.run([compose, "-o", trace, case_path], check=True)
    out = subprocess.run([marlog, "-i", trace, "-q", "--detail"], check=True, capture_output=True,
                         text=True, env=dict(os.environ, TZ="UTC")).stdout
    records = {}
    current = None
    for line in out.splitlines():
        m = re.match(r"^11:(\d\d):(\d\d)\.000 ", line)
        if m:
            current = int(m.group(1)) * 60 + int(m.group(2))
            records[current] = [line[m.end():]]
        elif current is not None:
            records[current].append(line)
    return [(marlog_ppp if kind == "ppp" else marlog_q931)(records.get(i, []))
            for i, (_, kind, _) in enumerate(CASES)]


# --- tshark -----------------------------------------------------------------

def write_pcap(path, linktype, frames):
    with open(path, "wb") as f:
        f.write(struct.pack("<IHHiIII", 0xA1B2C3D4, 2, 4, 0, 0, 65535, linktype))
        for i, b in enumerate(frames):
            f.write(struct.pack("<IIII", i, 0, len(b), len(b)) + b)


def num(v):
    return int(v, 0) if v.startswith("0x") else int(v)


def date_text(raw):
    """tshark shows the date/time contents as bytes: read them as marlog's form."""
    b = [int(x, 16) for x in raw.split(":")]
    text = "%02d-%02d-%02d %02d:%02d" % tuple(b[:5])
    return text + (":%02d" % b[5] if len(b) > 5 else "")


# tshark field -> (fact, conversion)
TSHARK_FIELDS = {
    "ppp.protocol": ("ppp.protocol", num), "ppp.code": ("ppp.code", num),
    "ppp.identifier": ("ppp.id", num), "ppp.length": ("ppp.length", num),
    "bap.type": ("ppp.code", num), "bap.identifier": ("ppp.id", num),
    "bap.length": ("ppp.length", num),
    "lcp.opt.type": ("ppp.options", num), "ipcp.opt.type": ("ppp.options", num),
    "nbfcp.opt.type": ("ppp.options", num), "bap.opt.type": ("ppp.options", num),
    "lcp.opt.mru": ("lcp.mru", num), "lcp.opt.magic_number": ("lcp.magic", num),
    "lcp.opt.auth_protocol": ("lcp.auth", num), "lcp.opt.fcs_alternatives": ("lcp.fcs", num),
    "ipcp.opt.ip_address": ("ipcp.address", str), "ipcp.opt.pri_dns_address": ("ipcp.dns1", str),
    "ipcp.opt.compress_proto": ("ipcp.compression", num),
    "ipcp.opt.max_slot_id": ("ipcp.max_slot", num), "ipcp.opt.comp_slot_id": ("ipcp.comp_slot", num),
    "ipcp.opt.tcp_space": ("iphc.tcp_space", num),
    "ipcp.opt.non_tcp_space": ("iphc.non_tcp_space", num),
    "ipcp.opt.f_max_period": ("iphc.f_max_period", num),
    "ipcp.opt.f_max_time": ("iphc.f_max_time", num),
    "ipcp.opt.max_header": ("iphc.max_header", num),
    "nbfcp.opt.period": ("nbfcp.period", num),
    "bacp.link_speed": ("bap.link_speed", num), "bacp.link_type": ("bap.link_type", num),
    "bap.unique_digit": ("bap.unique_digits", num), "bap.subscriber_number": ("bap.subscriber", str),
    "q931.disc": ("q931.pd", num), "q931.message_type": ("q931.type", num),
    "q931.cause_value": ("q931.cause", num),
    "q931.calling_party_number.digits": ("q931.digits", str),
    "q931.called_party_number.digits": ("q931.digits", str),
    "q932.pp": ("ros.profile", num), "q932.ros.local": ("ros.operation", num),
    "q931.information_transfer_capability": ("q931.itc", num),
    "q931.channel.number": ("q931.channel", num),
    "q931.progress_indicator.description": ("q931.progress", num),
    "q931.progress_indicator.location": ("q931.progress_location", num),
    "q931.cause_location": ("q931.cause_location", num),
    "q931.number_type": ("q931.number_type", num),
    "q931.numbering_plan": ("q931.number_plan", num),
    "q931.date_time": ("q931.date_time", lambda v: date_text(v)),
}
# Fields that give a second fact: every number's digits, whichever element.
TSHARK_ALSO = {
    "q931.calling_party_number.digits": "q931.number_digits",
    "q931.called_party_number.digits": "q931.number_digits",
    "q931.connected_number.digits": "q931.number_digits",
}
SINGLE_OCTET = {"q931.sending_complete": 0xA1, "q931.more_data": 0xA0,
                "q931.congestion_level": 0xB0, "q931.repeat_indicator": 0xD0}


def tshark_facts(packet):
    facts = {}
    fields = list(packet.iter("field"))
    cr = None
    for i, f in enumerate(fields):
        name, show = f.get("name"), f.get("show", "")
        if name in ("ppp.protocol",) or name == "q931.disc":
            facts.setdefault("ppp.options" if name == "ppp.protocol" else "q931.elements", [])
        if name in TSHARK_FIELDS:
            key, conv = TSHARK_FIELDS[name]
            if key == "ppp.protocol" and "ppp.protocol" in facts:
                continue  # a protocol inside the data (Protocol-Reject and the like)
            add(facts, key, conv(show))
        if name in TSHARK_ALSO:
            add(facts, TSHARK_ALSO[name], show)
        if name == "q931.call_ref":
            cr = int(show, 16)
        if name == "q931.call_ref_flag":
            flag = int(show)
        if name == "q931.message_type" and cr is not None:
            add(facts, "q931.cr", (cr, flag))
        if name == "" and (u := re.match(r"Unknown \(0x([0-9a-f]{2})\)", show)):
            add(facts, "ppp.options", int(u.group(1), 16))  # an option it has no name for
        if name in SINGLE_OCTET:
            facts["q931.elements"].append(SINGLE_OCTET[name])
        if name == "q931.information_element":
            facts["q931.elements"].append(num(show))
        if name == "q932.ie.type":
            facts["q931.elements"].append(num(show))
        if name == "q932.ros.invokeId":
            nxt = fields[i + 1]
            if nxt.get("name") == "q932.ros.present":
                add(facts, "ros.invoke_id", num(nxt.get("show")))
    if "ros.profile" in facts:
        facts["ros.profile"] = [v & 0x1F for v in facts["ros.profile"]]
    return facts


def run_tshark(work):
    ppp = [(i, unhex(t)) for i, (_, k, t) in enumerate(CASES) if k == "ppp"]
    # LAPD address (SAPI 0, TEI 0) and an I-frame control field N(S) = N(R) = 0.
    lapd = [(i, unhex("0201 0000") + unhex(t)) for i, (_, k, t) in enumerate(CASES) if k == "q931"]
    result = [None] * len(CASES)
    for linktype, frames in ((9, ppp), (203, lapd)):
        path = os.path.join(work, "frames-%d.pcap" % linktype)
        write_pcap(path, linktype, [b for _, b in frames])
        pdml = subprocess.run(["tshark", "-r", path, "-T", "pdml"], check=True,
                              capture_output=True, text=True).stdout
        packets = ET.fromstring(pdml).findall("packet")
        if len(packets) != len(frames):
            sys.exit("crosscheck: tshark returned %d packets for %d frames" % (len(packets), len(frames)))
        for (i, _), packet in zip(frames, packets):
            result[i] = tshark_facts(packet)
    return result


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: crosscheck.py MARLOG COMPOSE")
    if not shutil.which("tshark"):
        print("crosscheck: SKIPPED, tshark is not installed (Debian package tshark)")
        return SKIP
    with tempfile.TemporaryDirectory() as work:
        ours = run_marlog(sys.argv[1], sys.argv[2], work)
        theirs = run_tshark(work)
    failures = compared = 0
    used = set()
    for (name, _, _), m, t in zip(CASES, ours, theirs):
        if (name, "*") in KNOWN:
            used.add((name, "*"))
            print("known %s: %s" % (name, KNOWN[(name, "*")]))
            if m.get("ppp.protocol") != t.get("ppp.protocol"):
                print("FAIL %s ppp.protocol: marlog %s, tshark %s" % (name, m.get("ppp.protocol"),
                                                                     t.get("ppp.protocol")))
                failures += 1
            continue
        for key in sorted(set(m) | set(t)):
            if key not in m or key not in t:  # a field one decoder shows, the other misses
                print("FAIL %s %s: only %s decodes it (%s)" % (name, key, "marlog" if key in m else
                                                             "tshark", m.get(key, t.get(key))))
                failures += 1
                continue
            compared += 1
            if m[key] == t[key]:
                continue
            if (name, key) in KNOWN:
                used.add((name, key))
                print("known %s %s: marlog %s, tshark %s; %s" % (name, key, m[key], t[key],
                                                                KNOWN[(name, key)]))
                continue
            print("FAIL %s %s: marlog %s, tshark %s" % (name, key, m[key], t[key]))
            failures += 1
    for k in sorted(set(KNOWN) - used):
        print("FAIL known disagreement %s no longer occurs" % (k,))
        failures += 1
    if os.environ.get("CROSSCHECK_VERBOSE"):
        for (name, _, _), m, t in zip(CASES, ours, theirs):
            print("%s\n  marlog %s\n  tshark %s" % (name, m, t))
    print("crosscheck: %d cases, %d fields compared, %d disagreements" % (len(CASES), compared, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
