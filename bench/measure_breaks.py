#!/usr/bin/env python3
"""Which line breaks of real mail a tersa-clean run removes.

For each message (a .txt body, or the body of an .eml after its headers) the
script runs tersa-clean with the classic settings and with --structure on, maps
every input character that is neither whitespace nor '>' to its place in each
output, and looks at every break between two non-blank input lines: removed
when no line break stands between the two lines' texts in the output.

Breaks that must stay, by their shape alone (the same tests for both runs):
  depth   the two lines have different quote depths ('>' counted, spaces ignored)
  code    either line is indented 4 or more columns after its quote markers
  sig     the break after a '-- ' line or inside what follows it
  attr    the break after a line ending in 'wrote:' or 'writes:'
80 columns: every line longer than 80 columns that is only a URL, or code
(indented 4 or more, or ending in ';', '{' or '}'), must come out of
--structure on --format 80 whole (its text without quote markers appears
unbroken in the output).
Prose joins: breaks the classic run removes between two lines that look like a
wrapped paragraph (same depth, in none of the classes above, the first line at
least 40 characters, both mostly letters and spaces with three words or more);
the share of them the structure run removes too is printed at the end.

Usage: measure_breaks.py TERSA_CLEAN FILE...
"""
import os
import re
import subprocess
import sys

QUOTE = re.compile(rb"^((?:[ \t]*>)+) ?")


def body(path):
    data = open(path, "rb").read()
    if path.endswith(".eml"):
        split = re.search(rb"\r?\n\r?\n", data)
        data = data[split.end():] if split else data
    return data


def depth_and_indent(line):
    m = QUOTE.match(line)
    depth = m.group(1).count(b">") if m else 0
    rest = line[m.end():] if m else line
    indent = len(rest) - len(rest.lstrip(b" \t"))
    return depth, indent, rest.strip()


PREFIX = re.compile(rb"(?m)^(?:[ \t]*(?:[A-Za-z]{1,3})?>)+")


def positions(text, skip_initials=False):
    """Offsets of the characters a run must keep; the initials of 'AB>' markers may go."""
    skip = set()
    if skip_initials:
        for m in PREFIX.finditer(text):
            skip.update(range(m.start(), m.end()))
    return [i for i, c in enumerate(text) if c not in b" \t\r\n>" and i not in skip]


def removed_breaks(tersa, data, extra):
    out = subprocess.run([tersa, "--defaults", "--tasks", "forward,reconstruct"] + extra,
                         input=data, capture_output=True, check=True).stdout
    lines = data.splitlines(keepends=True)
    inpos, outpos = positions(data, skip_initials=True), positions(out)
    if bytes(data[i] for i in inpos) != bytes(out[i] for i in outpos):
        inpos = positions(data)  # the classic run keeps initials
    if bytes(data[i] for i in inpos) != bytes(out[i] for i in outpos):
        raise SystemExit("characters other than whitespace and '>' changed")
    kept = set(inpos)
    offset, k = 0, 0
    spans = []
    for line in lines:
        first = last = None
        for j in range(len(line)):
            if offset + j in kept:
                if first is None:
                    first = k
                last = k
                k += 1
        spans.append((first, last))
        offset += len(line)
    result = {}
    for i in range(len(lines) - 1):
        a, b = spans[i][1], spans[i + 1][0]
        if a is None or b is None:
            continue
        between = out[outpos[a]:outpos[b]]
        result[i] = b"\n" not in between and b"\r" not in between
    return lines, result


def classes(lines, i, in_sig):
    d1, n1, t1 = depth_and_indent(lines[i])
    d2, n2, t2 = depth_and_indent(lines[i + 1])
    found = set()
    if d1 != d2:
        found.add("depth")
    if n1 >= 4 or n2 >= 4:
        found.add("code")
    if in_sig:
        found.add("sig")
    if t1.endswith(b"wrote:") or t1.endswith(b"writes:"):
        found.add("attr")
    return found


def prose_like(text):
    words = re.findall(rb"[A-Za-z\x80-\xff]{2,}", text)
    letters = sum(1 for c in text if c == 32 or chr(c).isalpha() or c >= 0x80)
    return len(words) >= 3 and letters >= 0.8 * len(text)


def looks_wrapped(first, second):
    t1, t2 = depth_and_indent(first)[2], depth_and_indent(second)[2]
    return len(t1) >= 40 and prose_like(t1) and prose_like(t2)


URL_ONLY = re.compile(rb"<?(?:https?://|ftp://|www\.)\S+>?")


def long_lines_split(tersa, data):
    """Long URL and code lines of the input, and how many of them 80 columns split."""
    out = subprocess.run([tersa, "--defaults", "--tasks", "forward,reconstruct", "--structure", "on",
                          "--format", "80"], input=data, capture_output=True, check=True).stdout
    checked = split = 0
    for line in data.splitlines():
        _, indent, text = depth_and_indent(line)
        if len(line) <= 80 or not text:
            continue
        if URL_ONLY.fullmatch(text) or indent >= 4 or text.endswith((b";", b"{", b"}")):
            checked += 1
            split += text not in out
    return checked, split


def main():
    tersa, files = sys.argv[1], sys.argv[2:]
    totals = {"classic": {}, "structure": {}}
    prose_classic = prose_both = 0
    long_checked = long_split = 0
    print(f"{'message':44} {'must-stay':>9} {'classic':>8} {'structure':>9}")
    for path in files:
        data = body(path)
        lines, classic = removed_breaks(tersa, data, [])
        _, structure = removed_breaks(tersa, data, ["--structure", "on"])
        must = wrong_c = wrong_s = 0
        in_sig = False
        for i in sorted(set(classic) & set(structure)):
            if lines[i].rstrip(b"\r\n") in (b"-- ", b"--"):
                in_sig = True
            kinds = classes(lines, i, in_sig)
            for run, removed in (("classic", classic[i]), ("structure", structure[i])):
                for kind in kinds:
                    t = totals[run].setdefault(kind, [0, 0])
                    t[0] += 1
                    t[1] += removed
            if kinds:
                must += 1
                wrong_c += classic[i]
                wrong_s += structure[i]
            elif classic[i] and looks_wrapped(lines[i], lines[i + 1]):
                prose_classic += 1
                prose_both += structure[i]
                if not structure[i] and os.environ.get("SHOW_KEPT"):
                    print(f"  kept: {lines[i].rstrip()[-50:]!r} | {lines[i + 1].strip()[:40]!r}")
        checked, split = long_lines_split(tersa, data)
        long_checked += checked
        long_split += split
        print(f"{path.split('/')[-2] + '/' + path.split('/')[-1]:44} {must:9} {wrong_c:8} {wrong_s:9}")
    for kind in sorted(totals["classic"]):
        c, s = totals["classic"][kind], totals["structure"][kind]
        print(f"{kind:6} breaks {c[0]:4}: removed by classic {c[1]:4}, by structure {s[1]:4}")
    print(f"URL and code lines over 80 columns: {long_checked}, split by --format 80: {long_split}")
    share = 100.0 * prose_both / prose_classic if prose_classic else 100.0
    print(f"prose joins of the classic run also made with structure: {prose_both}/{prose_classic} ({share:.1f}%)")


if __name__ == "__main__":
    main()
