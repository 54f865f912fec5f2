#!/usr/bin/env python3
"""An independent model of the description parser's lines, words, readers
and keyword chain, written from the description of the behaviour rather than
from the C++ code. Reads cases (JSON lines: the decoded text, the hidden line
count, pictures, open section, and the records, counters and study-store
elements the program left) and reports the first field where the model
differs.

Usage: parser_model.py CASES.jsonl
"""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from replies_model import Replies  # noqa: E402
import store_model  # noqa: E402

NO_NUMBER = 4294967040.0
DELIMS = " ,\r\n\t|.?!"
PREPOSITIONS = ["as", "at", "from", "is", "it", "into", "of", "to", "than", "with"]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


FOLD = {c: c + 32 for c in range(ord("A"), ord("Z") + 1)}


def fold(s):
    return s.translate(FOLD)


def prefix(word, key):
    return word is not None and fold(word[: len(key)]) == fold(key) and len(word) >= len(key)


def whole(word, key):
    return word is not None and fold(word) == fold(key)


def cut47(text):
    b = text.encode("utf-8", "surrogateescape")
    if len(b) > 47:
        n = 47
        while n > 0 and (b[n] & 0xC0) == 0x80:
            n -= 1
        b = b[:n]
    return b.decode("utf-8", "surrogateescape")


def words_of(line):
    """strtok with the delimiters; a double quote right after a word's end
    opens a phrase up to the next double quote."""
    words, pos, delims = [], 0, DELIMS
    while len(words) < 96:
        while pos < len(line) and line[pos] in delims:
            pos += 1
        if pos >= len(line):
            break
        end = pos
        while end < len(line) and line[end] not in delims:
            end += 1
        words.append(line[pos:end])
        rest = end + 1 if end < len(line) else end
        delims = '"' if rest < len(line) and line[rest] == '"' else DELIMS
        pos = rest
    return words


def number(word):
    if word is None:
        return NO_NUMBER
    for w, v in [("yes", 1), ("no", 0), ("zed", 0), ("zero", 0), ("pi", f32(3.1415927)), ("one", 1), ("two", 2),
                 ("three", 3), ("four", 4), ("five", 5), ("six", 6), ("seven", 7), ("eight", 8), ("nine", 9)]:
        if whole(word, w):
            return float(v)
    i, neg = 0, False
    if i < len(word) and word[i] == "-":
        neg, i = True, i + 1
    if i < len(word) and word[i] == "+":
        i += 1
    frac = False
    if i < len(word) and word[i] == ".":
        frac, i = True, i + 1
    if i >= len(word) or not word[i].isascii() or not word[i].isdigit():
        return NO_NUMBER
    whole_part, parts, weight = 0.0, 0.0, 0.1
    while i < len(word):
        c = word[i]
        if c.isascii() and c.isdigit():
            if frac:
                parts += (ord(c) - 48) * weight
                weight *= 0.1
            else:
                whole_part = whole_part * 10 + (ord(c) - 48)
        elif c == ".":
            frac, weight = True, 0.1
        else:
            break
        i += 1
    v = whole_part + parts
    return f32(-v if neg else v)


def byte_of(v):
    if v == NO_NUMBER or not (-2147483648.0 <= v < 4294967296.0):
        return 0
    return int(v) & 0xFF


def new_record():
    return dict(IdeaKind=0, Named=0, ParentItem=0, ModelKind=0, GraphicId=0, LayoutKind=0, Slot=0, NewLine=0,
                Size=0, Verb=0, ToStx=0, ToSta=0, RefItem=0, Value=0.0, Font=0, Tint=0, Detail=0, Align=0,
                State=0.0, RangeLow=0.0, RangeHigh=0.0, Compare=0, Hidden=0, ReplyStart=0, ReplyEnd=0,
                LearntStart=0, LearntEnd=0, Label="", Name="")


IDEA = ["_???_", "Text", "Number", "Decoration", "Condition", "Result", "Equation", "Container", "Panel", "Padding",
        "Divider", "Connector", "Time_Clock", "Time_Duration", "Time_Left", "Button", "Switch", "Slider", "Dial",
        "Sensor", "Browser", "Import", "Sum", "RESERVED"]
MODEL = ["Frame", "Print", "Picture", "Adaptor", "Graphic", "Background", "Energy", "Camera", "Stamps", "Lines",
         "Brush", "Hologram", "RESERVED"]


class Line:
    def __init__(self, parser, i, words):
        self.p, self.i, self.words, self.cursor, self.kind, self.custom = parser, i, words, 0, 0, False
        self.r = parser.items[i]

    def next(self):
        for step in range(3):
            self.cursor += 1
            if self.cursor >= len(self.words):
                self.cursor = len(self.words)
                return None
            w = self.words[self.cursor]
            if step == 2 or not any(whole(w, p) for p in PREPOSITIONS):
                return w
        return None

    def back(self):
        self.cursor -= 1

    def by_label(self, w):
        return self.p.by_label(w, self.i)

    def ref(self, field):
        w = self.next()
        r = self.by_label(w)
        if r >= 0:
            self.r[field] = r
            return True
        if w is not None:
            self.back()
        return False

    def kind_label(self, k):
        self.r["Label"] = cut47("%s_%d" % (k, self.i))


class Parser:
    def __init__(self, hide, pictures, open_section, mode=0, clock=0.0):
        self.items = [new_record() for _ in range(129)]
        self.clock = clock
        self.c = dict(LineCount=0, TextLen=0, Words=0, Sections=1, Fonts=0, Colors=0, Panels=0, Voices=0,
                      Pictures=pictures, OpenSection=open_section, HideLines=hide, Information=0, Texts=0,
                      Graphics=0, Connectors=0, ModeCopy=mode, Busy=0)

    def by_label(self, w, cur):
        if w is None:
            return -1
        if prefix(w, "Self") or prefix(w, "My") or whole(w, "Me") or whole(w, "I"):
            return cur
        for r in range(0, min(cur, 128) + 1):
            if whole(w, self.items[r]["Label"]):
                return r
        return -1

    def by_name(self, w, cur):
        if w is None:
            return -1
        for r in range(0, min(cur, 128) + 1):
            if self.items[r]["Named"] and whole(w, self.items[r]["Name"]):
                return r
        return -1

    def parse(self, text):
        data = text.encode("utf-8", "surrogateescape")
        # The decoder's length counts the NUL; every case has a typed text,
        # an empty one too.
        self.c["TextLen"] = len(data) + 1
        self.c["LineCount"] = min(data.count(b"\n"), 128)
        lc, hide = self.c["LineCount"], self.c["HideLines"]
        count = lc - hide if hide < lc else 1
        self.count = count
        r0 = self.items[0]
        r0.update(IdeaKind=1, ModelKind=1, LayoutKind=8, NewLine=1, Size=1, RangeLow=1.0)
        self.replies = Replies(self.items, self.c, self.clock, lambda k: IDEA[k] if k <= 22 else "_???_", MODEL)
        at, i = 0, 0
        while True:
            feed = data.find(b"\n", at)
            if feed < 0:
                break
            line = data[at:feed].decode("utf-8", "surrogateescape")
            at = feed + 1
            words = words_of(line)
            self.c["Words"] = (self.c["Words"] + len(words)) & 0xFFFF
            r = self.items[i]
            r.update(ToStx=i, Label="Item #%d" % i, Named=0, Compare=0, Hidden=0, State=0.0, RangeLow=0.0,
                     RangeHigh=0.0, Name=" ")
            if words:
                self.word_loop(i, words)
            self.replies.line(i)
            n = self.items[i + 1]
            for f in ["IdeaKind", "ParentItem", "ModelKind", "GraphicId", "Size", "Verb", "ToStx", "ToSta", "RefItem",
                      "Value", "Font", "Tint", "Detail", "Align", "State", "RangeLow", "RangeHigh", "Compare"]:
                n[f] = r[f]
            n["LayoutKind"] = 8 if r["NewLine"] else r["LayoutKind"]
            n["Slot"] = 0 if r["NewLine"] else r["Slot"]
            n["NewLine"] = 0
            n["ReplyStart"] = n["ReplyEnd"] = r["ReplyEnd"]
            n["LearntStart"] = n["LearntEnd"] = r["LearntEnd"]
            if i + 1 == count:
                break
            i += 1
        self.replies.models()
        if hide == 0:
            self.replies.summaries()

    def word_loop(self, i, words):
        l = Line(self, i, words)
        while l.cursor < len(words):
            w = words[l.cursor]
            if not w:
                break
            l.kind = 0
            if not l.custom:
                t = self.by_name(w, i)
                if t >= 0:
                    if t != i:
                        s = self.items[t]
                        for f in ["IdeaKind", "ModelKind", "GraphicId", "LayoutKind", "Slot", "Size", "Verb", "ToStx",
                                  "ToSta", "RefItem", "Value", "Font", "Tint", "Detail", "Align", "State", "RangeLow",
                                  "RangeHigh", "Compare", "Hidden", "Name", "Label"]:
                            l.r[f] = s[f]
                        # The type's references to itself name the copy.
                        for f in ["ToStx", "ToSta", "RefItem"]:
                            if s[f] == t and not (f == "ToSta" and s["Verb"] in (32, 33)):
                                l.r[f] = i
                    l.kind = 7
                    l.custom = True
            if prefix(w, "QUIT_TROVA"):
                break
            classify(l, w)
            l.cursor += 1


# ---- The chain ------------------------------------------------------------

def P(*keys):
    return [(k, False) for k in keys]


def W(*keys):
    return [(k, True) for k in keys]


def setf(**fields):
    def run(l, w, k):
        kind = fields.get("_kind")
        if "_label" in fields:
            l.kind_label(fields["_label"])
        for f, v in fields.items():
            if not f.startswith("_"):
                l.r[f] = v
        if kind is not None:
            l.kind = kind
    return run


def pos_percent(l, w, k):
    l.r["Value"] = f32(f32(l.r["Value"] * f32(0.01)) + 1)
    l.r.update(IdeaKind=2, ModelKind=1)
    l.kind = 2


def pos_define(l, w, k):
    n = l.next()
    if n is None:
        return
    l.r["Name"], l.r["Named"], l.kind = cut47(n), 1, 3


def pos_query(l, w, k):
    l.kind_label("QUERY")
    l.r.update(IdeaKind=1, ModelKind=1, Verb=0)
    l.kind = 7
    n = l.next()
    if n is None:
        return
    a = l.p.by_name(n, l.i)
    b = l.by_label(n)
    if a >= 0:
        l.custom = True
    if a >= 0 or b >= 0:
        f = l.p.items[a if a >= 0 else b]
        idea = IDEA[f["IdeaKind"]] if f["IdeaKind"] <= 22 else IDEA[0]
        text = ("Idea" if a >= 0 else "Thing") + ' "%s" is %s as %s' % (n, idea, MODEL[min(f["ModelKind"], 12)])
    else:
        text = 'Not clear what "%s" means!' % n
    l.r["Label"] = cut47(text)


def section(label, graphic):
    def run(l, w, k):
        l.kind_label(label)
        l.r.update(IdeaKind=7, ModelKind=0, Verb=0, GraphicId=graphic)
        l.p.c["OpenSection"] = l.i & 0xFF
        l.kind = 7
    return run


PANEL_STYLES = [("SCREEN", 173), ("Airbrand", 157), ("Cartoon", 158), ("Paint", 159), ("Brushe", 159), ("Iron", 160),
                ("Journalty", 161), ("Photosho", 162), ("Indust", 162), ("Blueprin", 163), ("Bluprin", 163),
                ("Cyber", 164), ("Stereo", 165), ("Neon", 166), ("STOS", 167), ("Star", 167), ("StarTrek", 167),
                ("Star-Trek", 167), ("STNG", 168), ("NextGen", 168), ("Next-Gen", 168), ("Dark", 169), ("Mode", 170),
                ("Light", 171), ("Console", 172), ("Mac", 173), ("Win95", 174), ("Amiga", 175), ("Unix", 176),
                ("Round_Dark", 261), ("Round_Grey", 262), ("Round_Orange", 263), ("Round_Blue", 264),
                ("Normal", 285), ("Window", 285), ("Text", 288)]
PANEL_COLOURS = [("CLEAR", 1), ("BLACK", 2), ("GREY", 3), ("WHITE", 17), ("RED", 18), ("GREEN", 19), ("BLUE", 20),
                 ("CYAN", 21), ("MAGENTA", 22), ("YELLOW", 23), ("TANGERINE", 24), ("ORANGE", 25), ("PINK", 26),
                 ("MINT", 27), ("SPRING", 28), ("CHARTREUSE", 28), ("SLATE", 30), ("INDIGO", 31), ("AZURE", 32)]


def first(word, entries):
    for t, v in entries:
        if prefix(word, t):
            return v
    return -1


def last(word, entries):
    out = -1
    for t, v in entries:
        if prefix(word, t):
            out = v
    return out


def pos_panel(l, w, k):
    l.kind_label("PANEL")
    l.r.update(IdeaKind=8, ModelKind=4, Verb=0, GraphicId=19)
    l.p.c["Panels"] += 1
    l.kind = 7
    n = l.next()
    if n is None:
        return
    g = first(n, PANEL_STYLES)
    if g < 0:
        g = first(n, PANEL_COLOURS)
        if g >= 0:
            l.p.c["Colors"] += 1
    if g < 0:
        l.back()
        g = 173
    l.r["GraphicId"] = g


def pos_connector(l, w, k):
    l.kind_label("CONNECTOR")
    l.r.update(ModelKind=9, Verb=0, LayoutKind=13, NewLine=1, IdeaKind=11)
    l.ref("ToStx")
    l.ref("ToSta")
    l.r["GraphicId"] = 1
    l.kind = 7


def widget_art(l, standard, entries):
    n = l.next()
    if n is None:
        return
    g = first(n, entries)
    if g >= 0:
        l.r["GraphicId"] = g
    else:
        l.r["GraphicId"] = standard
        l.back()


def pos_arrow(l, w, k):
    setf(_label="ARROW", IdeaKind=16, ModelKind=4, GraphicId=112, _kind=7)(l, w, k)
    widget_art(l, 112, [("left", 258), ("right", 257)])
    l.r["Verb"] = 39


def pos_slider(l, w, k):
    setf(_label="SLIDER", IdeaKind=17, ModelKind=4, GraphicId=227, _kind=7)(l, w, k)
    widget_art(l, 227, [("Notch", 227), ("People", 228), ("Ramp", 225), ("Solid", 226), ("Ruler", 235), ("LED", 253),
                        ("Battery", 240)])
    l.r["Verb"] = 44


def pos_dial(l, w, k):
    setf(_label="DIAL", IdeaKind=18, ModelKind=4, GraphicId=251 if prefix(w, "dial") else 252, Verb=44, _kind=7)(
        l, w, k)


def pos_import(l, w, k):
    setf(_label="IMPORT", IdeaKind=21, ModelKind=2, Verb=0, GraphicId=150 + l.p.c["Pictures"], _kind=7)(l, w, k)


def pos_call(l, w, k):
    n = l.next()
    if n is not None:
        l.r["Label"] = cut47(n)
    l.kind = 1


COMPARISONS = [("==", True, 0), ("Equal", False, 0), ("!=", True, 1), ("Not", False, 1), ("NotEqual", False, 1),
               (">=", True, 4), ("GreaterEqual", False, 4), ("<=", True, 5), ("LesserEqual", False, 5),
               (">", True, 2), ("Great", False, 2), ("<", True, 3), ("Less", False, 3)]


def pos_condition(l, w, k):
    r = l.r
    if r["IdeaKind"] != 16:
        r.update(IdeaKind=4, Verb=31)
    r.update(Compare=0, RefItem=128, ToSta=l.i, RangeLow=0.0)
    w1 = l.next()
    if w1 is None:
        l.kind = 8
        return
    a = l.by_label(w1)
    if a < 0:
        l.back()
        l.kind = 8
        return
    r["ToSta"] = a
    w2 = l.next()
    if w2 is None:
        l.kind = 10
        return
    for t, is_whole, code in COMPARISONS:
        if (whole(w2, t) if is_whole else prefix(w2, t)):
            r["Compare"] = code
            break
    w3 = l.next()
    if w3 is None:
        l.kind = 8
        return
    num, fifth = w3, False
    b = l.by_label(w3)
    if b >= 0:
        r["RefItem"] = b
        w4 = l.next()
        if w4 is None:
            l.back()
            l.kind = 12
            return
        num = w4
        if any(whole(w4, j) for j in ["+", "And", "plus", "at", "By"]):
            w5 = l.next()
            if w5 is None:
                l.back()
                l.kind = 12
                return
            num, fifth = w5, True
    v = number(num)
    if v == NO_NUMBER:
        l.kind = 12 if fifth else 8
        return
    r["RangeLow"] = v
    l.kind = 11


def pos_value(l, w, k):
    n = l.next()
    if n is None:
        return
    v = number(n)
    if v != NO_NUMBER:
        l.r.update(Value=v, RangeLow=0.0, RangeHigh=1000.0)
        l.kind = 11
        return
    t = l.by_label(n)
    if t >= 0:
        l.r["ToSta"] = t
        l.kind = 10
    else:
        l.back()


def pos_range(l, w, k):
    n = l.next()
    if n is None:
        return
    l.r["IdeaKind"] = 2
    lo = number(n)
    if lo == NO_NUMBER:
        l.back()
        l.r.update(RangeLow=0.0, RangeHigh=1.0)
        return
    l.r["RangeLow"] = lo
    hi = number(l.next())
    l.r["RangeHigh"] = hi if hi != NO_NUMBER else f32(lo + 1)
    l.kind = 2


def pos_using(l, w, k):
    if l.ref("ToSta"):
        l.kind = 9


def pos_inside(l, w, k):
    l.r["ParentItem"] = l.p.c["OpenSection"]
    l.kind = 5


def pos_outside(l, w, k):
    l.r["ParentItem"] = 0
    l.p.c["OpenSection"] = 0
    l.kind = 5


GRIDS = [14, 15, 18, 19, 20, 23, 24, 27, 29, 30, 31]


def pos_grid(l, w, k):
    l.r["LayoutKind"] = GRIDS[k]
    l.r["Slot"] = byte_of(number(l.next()))
    l.kind = 5


def pos_cell(l, w, k):
    l.r["Slot"] = byte_of(number(l.next()))
    l.r["NewLine"] = 0
    l.kind = 5


PART_WORDS = ["1/2", "Half", "1/3", "Third", "2/3", "TwoThird", "Two-Third", "1/4", "Quarter", "3/4"]
UPPER = [(15, 0), (15, 0), (16, 0), (16, 0), (16, 3), (16, 3), (16, 3), (17, 0), (17, 0), (17, 4)]
LOWER = [(15, 1), (15, 1), (16, 2), (16, 2), (16, 4), (16, 4), (16, 4), (17, 3), (17, 3), (17, 6)]
MIDDLE = [("1/3", 16, 1), ("Third", 16, 1), ("Half", 19, 4), ("3/4", 17, 5)]


def pos_part(l, w, k):
    l.r["NewLine"] = 1
    l.kind = 5
    n = l.next()
    if n is None:
        return
    if k < 4:
        rows = [(PART_WORDS[j],) + (UPPER if k < 2 else LOWER)[j] for j in range(10)]
    else:
        rows = MIDDLE
    for t, lay, slot in rows:
        if prefix(n, t):
            l.r["LayoutKind"], l.r["Slot"] = lay, slot


SIZES = [5] * 5 + [4] * 3 + [3] * 4 + [2] * 4 + [1] * 3 + [0] * 3


def pos_size(l, w, k):
    l.r["Size"] = SIZES[k]
    l.kind = 4


def operation(verb, refs, idea=None):
    def run(l, w, k):
        if verb is not None:
            l.r["Verb"] = verb
        if idea is not None:
            l.r["IdeaKind"] = idea
        l.ref("ToStx")
        if refs == 2:
            l.ref("ToSta")
        l.kind = 8
    return run


SOUNDS = [("Click", 0), ("Beep", 1), ("Sproing", 2), ("Toggle", 3), ("Mode", 4), ("Cheer", 5), ("Roar", 6),
          ("Wait", 7), ("Buzz", 8)]


def pos_sound(l, w, k):
    l.r["Verb"] = 33
    l.kind = 8
    s = first(l.next(), SOUNDS) if True else -1
    if s >= 0:
        l.r["ToSta"] = s


def pos_speech(l, w, k):
    l.r["Verb"] = 32
    l.kind = 8
    if not l.ref("ToStx"):
        l.r["ToStx"] = l.i
    n = l.next()
    if n is not None and prefix(n, "Voice"):
        n = l.next()
    if n is not None:
        for v, name in enumerate(["oliver", "daniel", "veena", "ava"]):
            if whole(n, name):
                l.r["ToSta"] = v
                break
        else:
            l.back()
    l.p.c["Voices"] += 1


def timing(verb):
    def run(l, w, k):
        if l.ref("ToStx"):
            l.r["Verb"] = verb
        l.kind = 8
    return run


def pos_theme(l, w, k):
    l.next()
    l.kind = 8


def showing(verb):
    def run(l, w, k):
        l.r["Verb"] = verb
        l.ref("ToSta")
        l.kind = 8
    return run


FONTS = [("CAPS", 0), ("CAPITAL", 0), ("REGULAR", 2), ("NORMAL", 2), ("STATUS", 3), ("MARKUP", 5), ("ALERT", 6),
         ("LCD", 7), ("LED", 7)]
TINTS = [("White", 0), ("Red", 1), ("Orange", 1), ("Yellow", 2), ("Green", 2), ("Blue", 3), ("Fade", 4)]


def pos_font(l, w, k):
    n = l.next()
    l.r.update(Font=2, Tint=0)
    if n is None:
        return
    for t, v in FONTS:
        if prefix(n, t):
            l.r["Font"] = v
            l.p.c["Fonts"] += 1
    for t, v in TINTS:
        if prefix(n, t):
            l.r["Tint"] = v
            l.p.c["Colors"] += 1


def tint(v):
    def run(l, w, k):
        l.r["Tint"] = v
        l.p.c["Colors"] += 1
    return run


def style(field, entries):
    def run(l, w, k):
        n = l.next()
        if n is None:
            return
        v = last(n, entries)
        if v >= 0:
            l.r[field] = v
    return run


def timepiece(label, idea):
    return setf(_label=label, ModelKind=1, IdeaKind=idea, Verb=0, Detail=3, _kind=7)


def decoration(label, graphic):
    return setf(_label=label, IdeaKind=3, ModelKind=4, GraphicId=graphic, Verb=0, _kind=7)


CHAIN = [
    (2, P("App", "Trova", "Game", "Program", "Software"), setf(IdeaKind=1, ModelKind=1, Verb=0, LayoutKind=3, _kind=7)),
    (3, P("Text", "Word", "Item", "Print", "Thing"), setf(IdeaKind=1, ModelKind=1, _kind=7)),
    (4, P("What", "About"), pos_query),
    (5, P("Score", "Counter", "Variable", "Numb"), setf(IdeaKind=2, ModelKind=1, _kind=7)),
    (6, P("Percent"), pos_percent),
    (7, P("Define", "Explain"), pos_define),
    (8, P("Frame", "Blank", "Pad", "Space"), section("PADDING", 7)),
    (9, P("Sect", "Area", "Container"), section("AREA", 6)),
    (10, P("Pane", "Background", "Window"), pos_panel),
    (11, P("Divider", "Line"), setf(_label="DIVDER", IdeaKind=10, ModelKind=4, Verb=0, GraphicId=1, LayoutKind=12,
                                    NewLine=1, _kind=7)),
    (12, P("Connect", "Join"), pos_connector),
    (13, P("Clock"), timepiece("CLOCK", 12)),
    (14, P("Timer"), timepiece("TIMER", 13)),
    (15, P("Countdown"), timepiece("COUNTDOWN", 14)),
    (16, P("Pushbtn", "Pushbutton", "Clickable"), setf(_label="BUTTON", IdeaKind=15, ModelKind=4, GraphicId=249,
                                                       _kind=7)),
    (17, P("Switch", "Flipper"), setf(_label="SWITCH", IdeaKind=16, ModelKind=4, GraphicId=259, Verb=39, _kind=7)),
    (18, P("Arrow", "Triangle"), pos_arrow),
    (19, P("Slide"), pos_slider),
    (20, P("dial", "knob"), pos_dial),
    (21, P("cam"), setf(_label="CAMERA", IdeaKind=19, ModelKind=2, Verb=0, _kind=7)),
    (22, P("web", "browser"), setf(_label="WEB_BROSWER", IdeaKind=20, ModelKind=2, Verb=0, _kind=7)),
    (23, P("Sparkle", "Glitter"), decoration("SPARKLE", 114)),
    (24, P("Firework", "Explosion"), decoration("FIREWORKS", 59)),
    (25, P("Fire", "Flames"), decoration("FIRE", 61)),
    (26, P("import"), pos_import),
    (27, P("Call", "Name", "Dub", "Known", "Term", "Label", "Designate", "Sayin"), pos_call),
    (28, P("Equa", "Formula"), setf(IdeaKind=6, Verb=43, _kind=8)),
    (29, P("If", "When"), pos_condition),
    (30, P("Then", "Trigger"), setf(IdeaKind=5, Compare=14, _kind=8)),
    (31, P("Wrap"), setf(Compare=1)),
    (32, P("Clamp", "Nowrap"), setf(Compare=0)),
    (33, P("Value", "Store", "Give", "Set", "Put", "By"), pos_value),
    (34, P("Range", "Limit"), pos_range),
    (35, P("Using", "Uses"), pos_using),
    (36, P("Digit", "Input"), setf(Verb=21, IdeaKind=2, _kind=8)),
    (37, P("Decimal"), setf(Verb=22, IdeaKind=2, _kind=8)),
    (38, P("Hexa"), setf(Verb=23, IdeaKind=2, _kind=8)),
    (39, P("Same", "Replace", "Repeat", "Clone"), setf(_kind=6)),
    (40, P("Newline", "Nextline", "Newrow", "Nextrow"), setf(NewLine=1, _kind=5)),
    (41, P("Hide", "Hidden"), setf(LayoutKind=0, _kind=5)),
    (42, P("Inside", "Embed", "Insert"), pos_inside),
    (43, P("Outside"), pos_outside),
    (44, P("Title_Bookend", "Title_with_Icons"), setf(LayoutKind=7, _kind=5)),
    (45, P("Header", "Title"), setf(LayoutKind=3, _kind=5)),
    (46, P("Body"), setf(LayoutKind=4, _kind=5)),
    (47, P("Menubar"), setf(LayoutKind=5, _kind=5)),
    (48, P("Menu Item", "Menu", "Menuitem", "Menuline"), setf(LayoutKind=6, _kind=5)),
    (49, P("Fill"), setf(LayoutKind=1, _kind=5)),
    (50, P("Overlay", "Ontop", "On-top"), setf(LayoutKind=2, _kind=5)),
    (51, P("Square", "Horiz", "Icon"), setf(LayoutKind=9, _kind=5)),
    (52, P("Wide", "Rect"), setf(LayoutKind=10, _kind=5)),
    (53, P("ExtraWide"), setf(LayoutKind=11, _kind=5)),
    (54, P("Row", "Vert"), setf(LayoutKind=8, _kind=5)),
    (55, P("1x1", "1x2", "2x1", "2x2", "2x3", "3x2", "3x3", "4x2", "4x4", "5x5", "6x6"), pos_grid),
    (56, P("Cel"), pos_cell),
    (57, P("Upper", "Top", "Lower", "Bottom", "Middle"), pos_part),
    (58, P("Gigant", "XX", "HG", "Huge", "Giant", "XL", "VeryBig", "Xtralarge", "Big", "Double", "Large", "LG",
           "Regular", "Medium", "Normal", "MD", "Small", "SM", "Little", "Micro", "XS", "Tiny"), pos_size),
    (59, P("Nudge", "Push"), setf(_kind=5)),
    (60, P("Copy", "Write"), operation(11, 2)),
    (61, W("Reset All") + P("Clearall"), operation(24, 1)),
    (62, W("Clear", "Wipe"), operation(7, 1)),
    (63, W("++") + P("Increment", "Stepahead"), operation(8, 1)),
    (64, W("--") + P("decrement", "stepback"), operation(9, 1)),
    (65, W("+=") + P("plus", "boost", "increase", "grow"), operation(10, 2)),
    (66, W("-=") + P("sub", "decrease", "reduce", "shrink"), operation(11, 2)),
    (67, W("*=") + P("mul", "scale"), operation(12, 1)),
    (68, W("/=") + P("div", "split"), operation(13, 1)),
    (69, P("Modulus", "IsMultipleOf"), operation(None, 1)),
    (70, W("Max", "Most", "Biggest", "Largest"), operation(25, 1)),
    (71, W("Min", "Least", "Smallest"), operation(None, 1)),
    (72, W("Sum", "aggregate"), operation(48, 1, idea=22)),
    (73, P("Inactive", "Noact", "Readonly"), setf(Verb=0, _kind=8)),
    (74, P("Play", "Sound", "Audio"), pos_sound),
    (75, P("Say", "Speak", "Announce"), pos_speech),
    (76, P("Restart"), timing(40)),
    (77, P("pause"), timing(41)),
    (78, P("Theme"), pos_theme),
    (79, P("Reveal"), showing(45)),
    (80, P("Conceal"), showing(46)),
    (81, P("Scene"), setf()),
    (82, P("Font", "Letter"), pos_font),
    (83, P("White"), tint(0)),
    (84, P("Red", "Orange"), tint(1)),
    (85, P("Green", "Yellow"), tint(2)),
    (86, P("Blue"), tint(3)),
    (87, P("Fade"), tint(4)),
    (88, P("Detail", "Just", "Only"), style("Detail", [("normal", 0), ("regular", 0), ("name", 0), ("val", 3),
                                                       ("num", 3), ("valname", 8), ("both", 8), ("sentence", 7),
                                                       ("clause", 7)])),
    (89, P("leading", "prefix"), setf(Detail=9)),
    (90, P("Align", "Fit"), style("Align", [("left", 0), ("right", 1), ("center", 2), ("fixedspace", 5)])),
    (91, P("Secret"), setf(Hidden=1)),
    (92, P("UnSecret"), setf(Hidden=0)),
]


FOLDED = [[(fold(t), is_whole) for t, is_whole in keys] for _, keys, _ in CHAIN]


def classify(l, w):
    fw = fold(w)
    for (_, _, run), keys in zip(CHAIN, FOLDED):
        for k, (t, is_whole) in enumerate(keys):
            if fw == t if is_whole else fw.startswith(t):
                run(l, w, k)
                return


FIELDS = ["IdeaKind", "Named", "ParentItem", "ModelKind", "GraphicId", "LayoutKind", "Slot", "NewLine", "Size", "Verb",
          "ToStx", "ToSta", "RefItem", "Value", "Font", "Tint", "Detail", "Align", "State", "RangeLow", "RangeHigh",
          "Compare", "Hidden", "ReplyStart", "ReplyEnd", "LearntStart", "LearntEnd", "Label", "Name"]
COUNTERS = ["LineCount", "TextLen", "Words", "Sections", "Fonts", "Colors", "Panels", "Voices", "OpenSection",
            "HideLines", "Information", "Texts", "Graphics", "Connectors", "Pictures", "ModeCopy", "Busy"]


def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        return f32(float(a)) == f32(float(b)) or (a != a and b != b)
    return a == b


def main():
    failures = 0
    cases = 0
    with open(sys.argv[1], encoding="utf-8", errors="surrogateescape") as f:
        for n, line in enumerate(f):
            case = json.loads(line)
            cases += 1
            p = Parser(case["hide"], case["pictures"], case["open"], case.get("mode", 0), case.get("clock", 0.0))
            p.parse(case["text"])
            for k in range(2):
                if "buffers" in case and p.replies.text(k) != case["buffers"][k]:
                    a, b = p.replies.text(k), case["buffers"][k]
                    at = next((j for j in range(min(len(a), len(b))) if a[j] != b[j]), min(len(a), len(b)))
                    print("case %d: buffer %d differs at %d: model %r program %r\n%r" % (
                        n, k, at, a[at:at + 80], b[at:at + 80], case["text"][:300]))
                    failures += 1
            for field in COUNTERS:
                if not same(p.c[field], case["counters"][field]):
                    print("case %d: counter %s model %r program %r\n%r" % (n, field, p.c[field],
                                                                          case["counters"][field], case["text"][:300]))
                    failures += 1
                    break
            else:
                for i, rec in enumerate(case["records"]):
                    bad = [f for f in FIELDS if not same(p.items[i][f], rec[f])]
                    if bad:
                        f0 = bad[0]
                        print("case %d record %d: %s model %r program %r\n%r" % (n, i, f0, p.items[i][f0], rec[f0],
                                                                               case["text"][:300]))
                        failures += 1
                        break
            diff = store_model.compare(case, p.items, p.c, p.count) if "elements" in case else None
            if diff:
                print("case %d: %s\n%r" % (n, diff, case["text"][:300]))
                failures += 1
            if failures >= 5:
                break
    print("%d cases, %d differing" % (cases, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
