#!/usr/bin/env python3
"""The dictionary reader's entries, computed the plain way: one line per
entry, "#n[ term ]   [ definition ]", for the file named by the argument.
Lines end at LF; a NUL ends the line's text and CR its definition; lines
without "|", term or definition are skipped; ill-formed UTF-8 becomes U+FFFD
(one per maximal ill-formed part); terms are cut to 127 bytes at a
character boundary."""
import sys

data = open(sys.argv[1], "rb").read()
lines = data.split(b"\n")
if lines and lines[-1] == b"":
    lines.pop()
out = sys.stdout.buffer
n = 0
for line in lines:
    text = line.split(b"\0")[0].split(b"\r")[0]
    if b"|" not in text:
        continue
    term, definition = text.split(b"|", 1)
    if not term or not definition:
        continue
    term = term.decode("utf-8", "replace")
    while len(term.encode()) > 127:
        term = term[:-1]
    n += 1
    out.write(b"#%d[ %s ]   [ %s ]\n" % (n, term.encode(), definition.decode("utf-8", "replace").encode()))
