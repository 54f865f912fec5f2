"""The replies, learnt texts, summaries and model counters of a parse, as a
model of the description: reads the records the word model left and writes
the two text buffers and the counters the model steps change."""
import decimal
import math
import struct

LAYOUT = (["HIDDEN", "Fill-All", "Overlay", "Header", "Body", "Menu Bar", "Menu Item", "Title", "TextLine",
           "SquareBox", "WideBox", "XtraWideBox", "Divider", "Connector"]
          + ["Grid %dx%d" % (a, b) for a in range(1, 5) for b in range(1, 5)] + ["Grid 5x5", "Grid 6x6", "RESERVED"])
SIZE_NAMES = ["Tiny", "Small", "Med", "Large", "XtraLg", "Huge"]
SIZE_CODES = ["XS", "SM", "MD", "LG", "XL", "XXL"]
CMP_PHRASES = ["Equal to", "Not Equal to", "Greater than", "Lesser than", "Greater or Equal than",
               "Lesser or Equal than ", "RESERVED"]
CMP_SYMBOLS = ["Eq", "!Not", ">", "<", ">=", "<=", "RESERVED"]
VERBS = ["(info)", "UNEXPECTED", "UNEXPECTED", "Consider", "Copy", "Swap", "Negate", "Cleared", "Add One",
         " Subtract One", "Added", "Subtracted", "Mulitplied", "Divided", "Powered", "Log", "Sqrt", "1/x", "Sin", "Cos",
         "Tan", "Digiting", "Clear Sums", "Find Max", "Find Sum", "If Greater", "If Same", "If Less", "Do At Time",
         "Do If Rules", "Speak", "Play Sound", "OP_XX", "Op_YY", "Style Greenscreen", "Style Sketchify", "Themify",
         "Cycle", "Restart_Clock", "Toggle_Play_or_Pause", "Change", "Add", "Drag", "Reveal", "Conceal", "OP_AA",
         "Sum", "Compound", "OP_DD", "OP_EE", "OP_FF", "OP_GG", "Report_Error"]
ACKS = ["Ok!", "Affirmative;", "Acknowledged;", "Sure, so", "Got it,", "Understood.", "Expect ", "Guessing",
        "Am thinking", "Yep", "Alrighty"]
GIVES = ["provides", "handles", "gives", "acts as", "represents", "uses"]
BUFFER = 16384


def fixed(x, places):
    """A number as the program's formatter writes "%1.<places>f": the value's 17
    significant digits rounded half away from zero; "Inf" and "NaN" spelled so."""
    if math.isnan(x):
        return "NaN"
    if math.isinf(x):
        return "-Inf" if x < 0 else "Inf"
    d = decimal.Decimal("%.17g" % x).quantize(decimal.Decimal(1).scaleb(-places), rounding=decimal.ROUND_HALF_UP)
    text = "%.*f" % (places, d)
    return text


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def name(table, code):
    return table[min(code, len(table) - 1)]


def lattice_hash(x):
    m = 0xFFFFFFFF
    x = (x ^ (x << 13)) & m
    return (x * ((x * x * 15731 + 789221) & m) + 1376312589) & 0x7FFFFFFF


def pick(clock, factor):
    x = int(clock * 197110.125) & 0xFFFFFFFF
    h = f32(f32(2.0 - f32(f32(lattice_hash(x)) * f32(1.0 / 1073741824.0))) * 0.5)
    return int(f32(h * factor))


def append(buf, start, text):
    """The bounded copy: a text that does not fit is cut on a character
    boundary, NULs up to the buffer's last byte; the end is where it stops."""
    last = BUFFER - 1
    start = min(start, last)
    data = text.encode("utf-8", "surrogateescape")
    if len(data) <= last - start:
        buf[start:start + len(data)] = data
        buf[start + len(data)] = 0
        return start + len(data)
    n = last - start
    while n > 0 and (data[n] & 0xC0) == 0x80:
        n -= 1
    buf[start:start + n] = data[:n]
    for k in range(start + n, last + 1):
        buf[k] = 0
    return start + n


class Replies:
    def __init__(self, items, counters, clock, idea_name, model_names):
        self.items, self.c, self.clock = items, counters, clock
        self.idea, self.model_names = idea_name, model_names
        self.buffers = [bytearray(BUFFER), bytearray(BUFFER)]

    def shown(self, i):
        return self.items[i]["Label"] if 2 <= i <= 127 else " "

    def hint(self, cond, counter, text):
        if cond and self.c[counter] == 1:
            self.c[counter] += 1
            return text
        return ""

    def line(self, i):
        r = self.items[i]
        gives = GIVES[pick(self.clock, 5)]
        ack = ACKS[pick(self.clock, 10)]
        form = 0 if r["Verb"] == 0 else 1 if r["Verb"] == 3 else 2
        subject = " " if form == 0 else self.shown(r["ToStx"])
        joining = " w/ " if form == 2 else " "
        target = self.shown(r["ToSta"]) if form == 2 else " "
        lead = " " if r["Name"].startswith(" ") else "defines " if r["Named"] else "as-a "
        t = "%d) %s <%s> %s %s %s%s %s %s %s %s %s%s\n" % (
            i + 1, ack, r["Label"], gives, subject, name(VERBS, r["Verb"]), joining, target,
            name(LAYOUT, r["LayoutKind"]), name(SIZE_NAMES, r["Size"]), self.idea(r["IdeaKind"]), lead, r["Name"])
        cond = r["IdeaKind"] in (4, 16)
        plus = " + " if 2 <= r["RefItem"] <= 127 else " "
        if cond:
            t += "!! Triggers when %s is %s %s%s%s !!\n" % (self.shown(r["ToSta"]), name(CMP_PHRASES, r["Compare"]),
                                                           self.shown(r["RefItem"]), plus, fixed(r["RangeLow"], 0))
        t += self.hint(r["Verb"] == 32, "Voices", "\nIf you want Voices, try:\nAva, Daniel, Lee or Veena\n\n")
        t += self.hint(r["Font"] != 0, "Fonts", "\nIf you want Fonts, try:\nModern, Classic, Billboard, LCD, etc.\n\n")
        t += self.hint(True, "Panels", "\nFor Panels, try: Blueprint, Cyber, Industry, Paint, or Console.\n")
        t += self.hint(r["Tint"] != 0, "Colors",
                       "\nIf you want Colors, try:\n Red, White, Blue, Green, Azure, Chartreuse, Tangerine, etc.\n\n")
        r["ReplyEnd"] = append(self.buffers[0], r["ReplyStart"], t)
        parent = self.items[r["ParentItem"]]["Label"] if 1 <= r["ParentItem"] <= 127 else "main"
        t = "\n%d) <%s> as %s (%s) ID_%d %s%s\n@ Layout %s #%d%s siz %s %s%s\n" % (
            i + 1, r["Label"], self.idea(r["IdeaKind"]), name(self.model_names, r["ModelKind"]), r["GraphicId"],
            "is-a " if r["Named"] else " ", r["Name"], name(LAYOUT, r["LayoutKind"]), r["Slot"],
            " New Line" if r["NewLine"] else " ", name(SIZE_CODES, r["Size"]), "in ", parent)
        if cond:
            t += "@ Active if %s is %s %s%s%s\n" % (self.shown(r["ToSta"]), name(CMP_SYMBOLS, r["Compare"]),
                                                   self.shown(r["RefItem"]), plus, fixed(r["RangeLow"], 0))
        if r["IdeaKind"] == 2 and r["RangeHigh"] > r["RangeLow"]:
            t += "@ State %s Range = %s to %s\n" % (fixed(r["State"], 0), fixed(r["RangeLow"], 0),
                                                      fixed(r["RangeHigh"], 0))
        if r["Verb"]:
            when, by = {5: ("Condition triggered once", "Rule"), 6: ("Values Change", "Write-Monitor"),
                        4: ("Event turns Condition true", "Code")}.get(r["IdeaKind"], ("Clicked", "User"))
            subject = self.shown(r["ToStx"]) if 2 <= r["ToStx"] <= 127 else "Self"
            t += "@ Verb = %s When %s By %s Subject = %s Target = %s Ref = %s Value = %s\n" % (
                name(VERBS, r["Verb"]), when, by, subject, self.shown(r["ToSta"]), self.shown(r["RefItem"]),
                fixed(r["Value"], 2))
        if r["ModelKind"] == 1 and (r["Font"] or r["Tint"] or r["Detail"] or r["Align"]):
            t += "@ Style = Font %d Tint %d Detail%d Align %d\n" % (r["Font"], r["Tint"], r["Detail"], r["Align"])
        r["LearntEnd"] = append(self.buffers[1], r["LearntStart"], t)

    def models(self):
        """The four walks' counters and the timers' live state."""
        items, c = self.items, self.c
        for r in items[:128]:
            if r["ModelKind"] == 0:
                c["Sections"] += 1
                if not r["Label"]:
                    break
        for r in items[:128]:
            if r["ModelKind"] == 1:
                c["Texts"] += 1
                if r["IdeaKind"] == 13:
                    r.update(State=f32(r["Value"] * 60), RangeLow=1.0, RangeHigh=f32(self.clock))
                if r["IdeaKind"] == 14:
                    r.update(State=r["Value"], RangeLow=1.0, RangeHigh=f32(self.clock))
                if not r["Label"]:
                    break
        c["Graphics"] += sum(1 for r in items[:128] if r["ModelKind"] == 4)
        for r in items[:128]:
            if r["ModelKind"] == 9:
                c["Connectors"] += 1
                if not r["Label"]:
                    break

    def summaries(self):
        c = self.c
        l = c["LineCount"]
        last = self.items[l]
        t = ("\n\nCOMPUTER SUMMARY:\n\u221a Memory: Text %s KiB, Meaning %d Bytes, Code %s KiB\nX Schedule %d "
             "atomics\n~ Copies %d KiB/s\n\n~ Stalls %d Potentials\n? Cycles %d ~%d IPS\n? Energy ??? %d Kw\n") % (
            fixed(c["TextLen"] / 1024.0, 2), 9 * l, fixed(l * 0.0625, 2), 7, 4, 3, 19, 72, -1)
        last["ReplyEnd"] = append(self.buffers[0], last["ReplyStart"], t)
        if l + 1 < len(self.items):
            self.items[l + 1]["ReplyStart"] = self.items[l + 1]["ReplyEnd"] = last["ReplyEnd"]
        t = ("\n\nCONTENT SUMMARY:\n\n* Trova has Sentences = %d Words = %d \n* Meaning Units = %d ( Predicates = %d "
             "Objects = %d Modifiers = %d )\n* Units of Information = %d\n* Sections Used = %d\n\n* Jobs Needed = %d\n"
             "* Rule Conditions = %d\n* Timeline Steps = %d\n* Data Polls = %d\n\n* Printed Texts = %d\n* Required "
             "Fonts %d Colors %d\n* Custom Graphics = %d\n* Connector Lines = %d\n* Imported Pictures = %d\n* "
             "Imported Voices = %d\n") % (
            l, c["Words"], 1711 * l // 100, 17 * l // 10, 23 * l // 10, 78 * l // 10, c["Information"],
            c["Sections"], 4, 1, 3, 1, c["Texts"], c["Fonts"], c["Colors"], c["Graphics"], c["Connectors"],
            c["Pictures"], c["Voices"])
        last["LearntEnd"] = append(self.buffers[1], last["LearntStart"], t)
        if l + 1 < len(self.items):
            self.items[l + 1]["LearntStart"] = self.items[l + 1]["LearntEnd"] = last["LearntEnd"]

    def text(self, k):
        b = self.buffers[k]
        return bytes(b[:b.index(0)]).decode("utf-8", "surrogateescape")
