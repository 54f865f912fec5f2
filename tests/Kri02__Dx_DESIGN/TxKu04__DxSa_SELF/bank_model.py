#!/usr/bin/env python3
"""Independent model of the scheme and template banks and the container table.

The banks given in full are read from bank_tables.txt, as their design writes
them (group by group; A:B items with ranges a/b..c, "container k", flag
letters, #mark, ^parent, ~owner, <from>to). The marker and broadcast banks are
built here from their design's building blocks, and the container families
and names are transcribed here on their own, apart from the C++ tables.

Writes one line per bank item and one per container, in the form the store
test prints from the built store:
  bank C row R group G A c e B b flags F mark M owner O parent P link L
  box R "name" w12 W group 0|1 style S words 0|1 slot N content c/e|- w260 X theme T|- flags F period P

Usage: bank_model.py TABLES OUT
"""
import re
import sys

LETTERS = {
    "": (0x25004000, 1), "H": (0x27000000, 255), "h": (0x27004000, 255), "l": (0x21000000, 255),
    "L": (0x21004000, 1), "S": (0x35000000, 1), "s": (0x35004000, 1), "D": (0x2D004000, 1),
    "d": (0x2D000000, 1), "z": (0x25000000, 1),
}
ITEM = re.compile(r"^(?:container (\d+)|(\d+)/(\d+)(?:\.\.(\d+))?):(\d+)([HhlLSsDdz]?)"
                  r"(?:#(\d+))?(?:\^(\d+))?(?:~(\d+))?(?:<(\d+)>(\d+))?$")
GROUP = re.compile(r"^- group (\d+)(?: \(rows? (\d+)(?: to (\d+))?\))?: (.*)$")


def banks(path):
    out, bank, row, group = [], None, 0, -1
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        m = re.match(r"^Full table of collection (\d+):$", line)
        if m:
            bank, row, group = int(m.group(1)), 0, -1
            continue
        m = GROUP.match(line)
        if not m:
            assert not line, line
            continue
        g = int(m.group(1))
        assert g == group + 1, line
        group = g
        if m.group(4) == "empty":
            continue
        assert int(m.group(2)) == row, (line, row)
        for token in m.group(4).split(", "):
            t = ITEM.match(token)
            assert t, token
            box, coll, first, last, b, letter, mark, parent, owner, src, dst = t.groups()
            flags, default_mark = LETTERS[letter]
            if box is not None:
                coll, first, last = 113, int(box), int(box)
            else:
                coll, first = int(coll), int(first)
                last = int(last) if last else first
            for e in range(first, last + 1):
                out.append("bank %d row %d group %d A %d %d B %d flags %08X mark %d owner %s parent %s link %s" % (
                    bank, row, group, coll, e, int(b), flags, int(mark) if mark else default_mark,
                    owner if owner else "-", parent if parent else "-",
                    "%s-%s" % (src, dst) if src else "-"))
                row += 1
        end = int(m.group(3)) if m.group(3) else int(m.group(2))
        assert end == row - 1, (line, row)
    return out


THEMES = ["TzDx00: Airbrand", "TzDx01: Toonage", "TzDx02: Paintism", "TzDx03: Ironperson", "TzDx04: Journalty",
          "TzDx05: Photoshow", "TzDx06: Bluprintz", "TzDx07: Cybertek", "TzDx08: Hi-Fi", "TzDx09: 80s Neon",
          "TzDx10: Star Trek Original", "TzDx11: Star Trek NextGen", "TzDx13: Apple HIG",
          "TzDx12: Google Material", "TzDx14: Microsoft Fluent", "TzDx15: Canonical Ubuntu", "TzDx16: Macintosh",
          "TzDx17: Windows 95", "TzDx18: AmigaOS", "TzDx19: Unix"]


def names():
    n = ["Frame_ALWAYS", "Frame_30FPS", "Frame_1 SECOND", "Frame_ON CHANGE", "Fill_ALWAYS", "Fill_30FPS",
         "Fill_1 SECOND", "Fill_ON CHANGE"]
    n += [w + "__StyleBox" for w in ["Alert", "Inactive", "Active", "Inform", "Express", "Think", "Share",
                                      "Narrate"]]
    for kind in ["Common", "Alternative"]:
        n += ["%s %s" % (kind, b) for b in ["Speech Balloon White", "Thought Balloon Pink",
                                             "Exclamation Balloon Yellow", "Narration Balloon Green"]]
    n += ["SELECTATOR_%d" % i for i in [1, 2, 3, 4, 1, 2, 3, 4]]
    n += ["COMPARATOR_%d" % i for i in [1, 2, 3, 4, 1, 2, 3, 4]]
    n += ["Focus Selection", "Priority Selection", "Text Metric Lines", "Anchored Prior Selection",
          "Unlimited Active Select", "1 to 2 Active Select", "8 to 10 Active Select", "No Active Select"]
    n += [w + " Box" for w in ["Meanings", "Variation", "Possibility", "Element", "Has-A", "As-A", "Thing",
                                "Inspect"]]
    for prefix in ["Blank ", "GUI Words @ ", "Trova "]:
        n += [prefix + t for t in THEMES] + [prefix + "CURRENT THEME"]
    for family, count in [("Jo", 40), ("Ne", 112), ("Ka", 16), ("Drz", 16)]:
        n += ["HriKu__%s%d Ch#%d" % (family, k, k) for k in range(count)]
    n += ["qv5_%d" % k for k in range(1, 16)]
    n += ["Image Stack of Underlays/Overlays"]
    n += ["W%02d: %s" % (i, w) for i, w in enumerate(["WANT", "WHERE", "WHEN", "WHO", "WHAT", "WHICH", "HOW",
                                                       "WHY"])]
    n += ["E%02d: %s" % (i, w) for i, w in enumerate(["Exhibit", "Explain", "Enter", "Edit", "Explore", "Examine",
                                                       "Emergency", "Exit"])]
    n += ["A%02d: %s" % (i, w) for i, w in enumerate(["ABOUT PLATFORM", "ABOUT HOST", "ABOUT NETWORK",
                                                       "ABOUT USER", "PREFERENCES", "HELP", "REPORTER",
                                                       "FEEDBACK"])]
    n += ["L00__Formula_Connections", "L01__Pipeline_Flow", "L02__Test_Lines", "L03__Text_Grid",
          "L04__Audio_Pipeline", "L05__Visual_Pipeline", "L06__Navigation", "L07__THEMEZ", "L08__You_Say",
          "L09__Pupil_Replies", "L10__Pupil_Understands", "L12__Code_x86", "L12__Code_GCN", "L13__Timeline",
          "L14__Accolades", "L15__SCENEX", "L16__DOF", "L17__CAMZX", "L18__OBSX", "L19__TROVA_INTRO"]
    n += ["EXAMINE UNIQUE #%d" % k for k in range(6)]
    n += ["REPORT ( Inherit Style)", "Broadcast Bubble", "D05__", "Recognizer", "Ostrevane",
          "x86_ASM CODE_MADE SHELL @ Ironperson", "GCN_ASM CODE_MADE SHELL @ Ironperson",
          "HIDDEN: Layout Padding Only", "ACCOLADES @ Airbrand InfoPanel", " RESULTS IN THEME"]
    assert len(n) == 379, len(n)
    return n


def containers():
    """Row by row: (w12, group, style, words, slot, content, w260, theme, flags)."""
    rows = []

    def add(count, w12, group, style, words, slot, content, w260, theme, flags):
        for i in range(count):
            pick = lambda v: v(i) if callable(v) else v
            rows.append((w12, group, pick(style), pick(words), pick(slot), pick(content), pick(w260),
                         pick(theme), pick(flags)))

    A, B = 14337, 14445
    add(4, A, 0, 0x62, 0, 255, None, 0x3923, None, 3)
    add(4, A, 0, 0x62, 0, 255, None, 0x3923, None, 0x80003)
    add(8, A, 0, lambda i: [0x18062, 0x1498062, 0x2118062, 0x2998062, 0x3618062, 0x3A98062, 0x2318062,
                            0x2798062][i], 1, 255, None, 0x3923, None, 0x80000)
    add(8, B, 1, lambda i: [0x218042, 0x698042, 0xB18042, 0xF98042, 0x1218042, 0x1698042, 0x1B18042,
                            0x1F98042][i], 1, 255, (112, 0), 0x3923, 0, 0x80000)
    sel = lambda i: [0x4118042, 0x8118042, 0xC118042, 0x10118042][i % 4]
    add(8, B, 1, sel, 1, lambda i: [255, 1, 2, 4][i % 4], lambda i: (111, 20 + i), 0x3923, 0, 0x80000)
    add(8, B, 1, sel, 1, 255, lambda i: (111, 28 + i), 0x3923, lambda i: 0 if i == 7 else None, 0x80000)
    add(8, A, 0, lambda i: [0x3100062, 0x3D00062, 0x3180062, 0x3180062, 0x3100062, 0x3100062, 0x3100062,
                            0x3100062][i], 0, 255, None, 0x3923, None,
        lambda i: [0x80002, 0x80002, 0x80000, 0x80000, 0xBF000, 0x82200, 0xBF000, 0x80000][i])
    add(8, B, 1, 0x198062, 1, 255, (111, 21), lambda i: 0x3118 + i, 0, 0x80080)
    for content in [12, 15, 1]:
        style = (lambda i: 0x318062 if i == 1 else 0x198062) if content == 1 else 0x198062
        add(20, B, 1, style, 1, 255, (111, content), 0x311B, lambda i: i, 0x80080)
        add(1, B, 1, 0x198062, 1, 255, (111, content), 0x3000, None, 0x80080)
    for bank, count in [(114, 40), (115, 112), (116, 16), (117, 16)]:
        add(count, B, 1, 0x62, 1, 255, lambda i, b=bank: (b, i), 0x3923, None, 3)
    wide = [303, 308, 309, 314, 315, 316]
    add(15, B, 1, lambda i: 0x518042 if 303 + i in wide else 0x118042, lambda i: 1 if 303 + i in wide else 0,
        255, lambda i: (112, 2 + i), 0x3923, 0, 0x80080)
    add(1, B, 1, 0x118042, 0, 255, (112, 1), 0x3923, 0, 0x80080)
    add(44, B, 1, 0x198062, 1, 255, lambda i: (112, 17 + i), 0x3000, None, 0x80080)
    add(6, B, 1, lambda i: [0x118062, 0x4118062, 0x8118062, 0xC118062, 0x10118062, 0x14118062][i], 1,
        lambda i: [255, 1, 2, 4, 1, 255][i], lambda i: (112, 41 + i), 0x3923, None, 0x80000)
    add(5, B, 1, 0x318062, 1, 255, lambda i: (111, [13, 6, 9, 10, 11][i]), 0x311B, None, 0x80080)
    add(2, B, 1, 0x198062, 1, 255, lambda i: (112, 52 + i), 0x3000, lambda i: [0, 3][i], 0x80080)
    add(1, B, 1, 0x62, 1, 255, (112, 54), 0x3000, 3, 0x80083)
    add(1, B, 1, 0x198062, 1, 255, (112, 55), 0x3000, 0, 0x80080)
    add(1, B, 1, 0x318062, 1, 255, (111, 1), 0x311B, None, 0x80080)
    assert len(rows) == 379, len(rows)
    out = []
    for r, (n, (w12, group, style, words, slot, content, w260, theme, flags)) in enumerate(zip(names(), rows)):
        period = [16, 33, 1000, -1][r] if r < 4 else 33
        out.append('box %d "%s" w12 %d group %d style %X words %d slot %d content %s w260 %X theme %s flags %X '
                   'period %d' % (r, n, w12, group, style, words, slot,
                                  "%d/%d" % content if content else "-", w260,
                                  "-" if theme is None else str(theme), flags, period))
    return out


def line(bank, row, group, coll, e, b, flags, mark, parent=None):
    return "bank %d row %d group %d A %d %d B %d flags %08X mark %d owner - parent %s link -" % (
        bank, row, group, coll, e, b, flags, mark, "-" if parent is None else parent)


def markers():
    """Collection 117 from its units: (A collection, element, B, flag letter, parent) per row."""
    rows, groups = [], []
    H = lambda k, b, letter: (113, k, b, letter)

    def add(group, item, parent=None):
        rows.append(item + (parent,))
        groups.append(group)
        return len(rows) - 1

    def opening(g):
        for b in range(67, 71):
            add(g, (100, 5, b, ""))

    def closing(g):
        add(g, (100, 107, 57, ""))
        add(g, (100, 105, 36, ""))

    def selection(g):
        h = add(g, H(41, 37, "h"))
        kids = [(97, 43, 39, "d")]
        kids += [(97, e, 40 + i, "S") for i, e in enumerate([46, 302, 303, 308, 322, 323, 305])]
        for j in range(4):
            kids += [(100, 265 + j, 59 + j, ""), (97, 326 + j, 59 + j, "S")]
        kids += [(100, 265, b, "") for b in range(63, 67)]
        kids += [(97, 330 + i, 63 + i, "") for i in range(4)]
        kids += [(100, e, 5 + i, "") for i, e in enumerate([149, 150, 155, 156])]
        assert len(kids) == 28
        for k in kids:
            add(g, k, h)

    def style(g, x, s, y, tail):
        h = add(g, H(11, 47, "h"))
        kids = [(100, 285, 167, ""), (97, x, 607, "D"), (100, 236, 610, ""), (100, s, 5, ""), (98, 19, 6, ""),
                (97, y, 614, "D"), (100, 277, 674, ""), (97, 68, 615, ""), (100, 193, 615, ""), (97, 736, 615, ""),
                (100, 277, 674, "")]
        for k in range(151, 157):
            if k != s:
                kids += [(100, k, 623, ""), (97, k + 137, 625, "")]
        kids += [(100, 277, 674, "")] + tail
        for k in kids:
            add(g, k, h)
        return len(kids)

    closing(1)
    opening(2); selection(2); closing(2)
    opening(3); selection(3)
    assert style(3, 289, 152, 297, [(97, e, 615, "") for e in range(278, 290)]) == 34
    closing(3)
    opening(4); closing(4)
    h = add(5, H(11, 224, "h"))
    for k in [(100, 285, 167, ""), (97, 291, 607, "D"), (100, 236, 610, ""), (100, 154, 5, ""), (98, 19, 6, ""),
              (97, 299, 614, "D"), (100, 277, 674, ""), (97, 68, 615, ""), (100, 193, 615, ""), (97, 736, 615, ""),
              (100, 277, 674, ""), (97, 4, 616, ""), (97, 8, 615, ""), (97, 9, 615, ""), (100, 277, 674, ""),
              (97, 19, 615, ""), (100, 277, 674, "")] + [(97, e, 616, "") for e in range(372, 382)]:
        add(5, k, h)
    h = add(5, H(15, 221, "h"))
    for k in [(100, 285, 167, ""), (97, 286, 607, "D"), (100, 236, 610, ""), (100, 154, 5, ""), (98, 19, 6, ""),
              (97, 299, 614, "D"), (100, 277, 674, ""), (97, 356, 615, ""), (97, 6, 617, ""), (97, 17, 615, ""),
              (97, 18, 615, ""), (100, 277, 674, "")]:
        add(5, k, h)
    inner = add(5, H(0, 217, "h"), h)
    assert inner == 154
    for k in [(97, 7, 615, ""), (100, 277, 674, "")] + [(97, e, 616, "") for e in range(362, 372)]:
        add(5, k, inner)
    add(5, (100, 277, 674, ""), h)
    closing(5)
    opening(6); selection(6)
    assert style(6, 292, 155, 300, [(97, 76, 619, "")]) == 23
    closing(6)
    opening(7); selection(7)
    assert style(7, 293, 156, 301, [(98, 98, 618, ""), (97, 162, 617, "")] + [(97, e, 615, "") for e in
                                                                              list(range(163, 166)) + list(range(78, 84))]) == 33
    closing(7)
    closing(8)
    top = add(15, H(12, 353, "H"))
    add(15, (100, 252, 209, ""), top)
    inner = add(15, H(12, 200, "H"), top)
    add(15, (100, 252, 209, ""), inner)
    add(15, (100, 190, 231, ""), top)
    assert len(rows) == 305, len(rows)
    # The bank's own summary: flags, parents with their child counts, depths.
    flags = sorted(LETTERS[letter][0] for (_, _, _, letter, _) in rows)
    want = {0x25004000: 235, 0x35000000: 44, 0x27004000: 10, 0x2D004000: 10, 0x2D000000: 4, 0x27000000: 2}
    assert {f: flags.count(f) for f in set(flags)} == want
    children = {}
    for r in rows:
        if r[4] is not None:
            children[r[4]] = children.get(r[4], 0) + 1
    assert children == {6: 28, 41: 28, 70: 34, 113: 27, 141: 14, 154: 12, 174: 28, 203: 23, 233: 28, 262: 33,
                        300: 3, 302: 1}, children
    depth = lambda r: 0 if rows[r][4] is None else 1 + depth(rows[r][4])
    depths = [depth(r) for r in range(305)]
    assert [depths.count(d) for d in range(3)] == [46, 246, 13]
    out = []
    for r, ((coll, e, b, letter, parent), g) in enumerate(zip(rows, groups)):
        flags, mark = LETTERS[letter]
        out.append(line(117, r, g, coll, e, b, flags, mark, parent))
    return out


def broadcasts():
    """Collection 118: every row a header with B 167; each family opens on container 0."""
    out = [line(118, 0, 0, 113, 0, 167, 0x27000000, 255)]
    row = 1
    for group, (first, count) in enumerate([(120, 39), (160, 111), (272, 15), (288, 15)], 1):
        out.append(line(118, row, group, 113, 0, 167, 0x21000000, 255))
        row += 1
        for k in range(count):
            assert first + k == 118 + row
            out.append(line(118, row, group, 113, first + k, 167, 0x27000000, 255))
            row += 1
    assert row == 185
    return out


def main():
    lines = banks(sys.argv[1]) + markers() + broadcasts() + containers()
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
