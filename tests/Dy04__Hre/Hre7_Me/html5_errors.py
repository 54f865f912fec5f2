# Reads HTML pages the way browsers recover from errors (html5lib's tree
# builder follows the HTML parsing rules) and prints every parse error, one a
# line: "<page>:<line>:<column>: <error> <details> | <text at the error>".
# Exit status 0 when no page has an error, 1 when one has, 2 when html5lib is
# missing.
import sys

try:
    import html5lib
except ImportError:
    print("html5lib is not installed (Debian: python3-html5lib)")
    sys.exit(2)

found = False
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        data = f.read()
    parser = html5lib.HTMLParser(strict=False)  # strict stops at the first error; all are wanted
    parser.parse(data)
    lines = data.decode("utf-8", "replace").split("\n")
    for (line, column), code, details in parser.errors:
        text = lines[line - 1][max(0, column - 40):column + 40] if 0 < line <= len(lines) else ""
        print("%s:%d:%d: %s %s | %r" % (path, line, column, code, details, text))
        found = True
sys.exit(1 if found else 0)
