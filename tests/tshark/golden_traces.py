"""The traces the tshark agreement tests walk: the sample, then every golden
case that composes, each handed to the test's own check."""
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def each_trace(argv, doc, prefix, run_trace, must_compose=False):
    """argv: the script's (MARLOG COMPOSE SAMPLE GOLDEN-DIR). Calls
    run_trace(tshark, marlog, name, trace, work) for every trace and returns
    (None, the sum of what it returned), or (exit code, 0) for a usage error
    (2) or when tshark is not installed (77, skipped). A case that does not
    compose is passed over, or with must_compose is an error."""
    if len(argv) != 5:
        print(doc, file=sys.stderr)
        return 2, 0
    marlog, compose, sample, golden = argv[1:]
    tshark = shutil.which("tshark")
    if not tshark:
        print("SKIP: tshark is not installed (Debian package tshark; scripts/setup.sh installs it)")
        return SKIP, 0
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        total = run_trace(tshark, marlog, "sample", sample, work)
        for root, _, files in sorted(os.walk(golden)):
            for f in sorted(files):
                if not f.endswith(".case"):
                    continue
                case = os.path.join(root, f)
                name = os.path.relpath(case, golden)[:-5]
                trace = os.path.join(work, "in.trace")
                if subprocess.run([compose, "-o", trace, case], capture_output=not must_compose,
                                  check=must_compose).returncode != 0:
                    continue
                total += run_trace(tshark, marlog, name, trace, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return None, total
