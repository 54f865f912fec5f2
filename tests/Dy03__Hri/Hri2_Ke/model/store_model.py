"""The study-store elements a parse writes, as a model of the records: the
text, graphic and line models, the body fields and the fixed elements. The
program fills the model collections with a known pattern before each case
(every byte from +8 on; the text reference at +0 stays what it was), so a
field the parse keeps, copies or adds to has a value to compare."""
import struct

# Collections by their index in the study store; the program names the
# store's base (its package) in each case.
TEXTS, GRAPHICS, LINES, BODIES = 0x61, 0x64, 0x69, 0x6F
FRAMES, PICTURES, STYLES = 0x71, 0x62, 0x14
SIZES = {TEXTS: 256, GRAPHICS: 192, LINES: 224}
COUNTS = {TEXTS: 738, GRAPHICS: 430, LINES: 189}
TEXT_MODEL, GRAPHIC_MODEL, LINE_MODEL, CLOCK_FACE = 592, 301, 60, 62
KIND, TEXT_TYPE, GRAPHIC_TYPE = 0x2C107, 867, 870
SIZE_WORDS = [0x551247F1, 0x7EB99AE3, 0x8028B251, 0x80BD8A56, 0x80FD261B, 0x81FB952F]
BY_SIZE = {3: [700, 680, 684, 688, 692, 696], 5: [702, 682, 686, 690, 694, 698], 6: [703, 683, 687, 691, 695, 699],
           8: [701, 681, 685, 689, 693, 697], 9: [635, 620, 623, 626, 629, 632], 10: [653, 638, 641, 644, 647, 650],
           11: [671, 656, 659, 662, 665, 668]}
FIXED = {0: 0, 1: 167, 2: 605, 4: 307, 7: 607, 13: 15}
GRID = [168, 190, 195, 214, 185, 205, 238, 256, 200, 228, 364, 276, 221, 248, 264, 373, 421, 496]
# The body bytes the program fills and dumps: reference, template, change count.
BODY_SPANS = [(0, 12), (66, 68)]


def pattern(collection, element, offset, seed):
    return (collection * 59 + element * 31 + offset * 7 + seed) & 0xFF


def filled(collection, element, size, seed):
    return bytearray([0] * 8 + [pattern(collection, element, k, seed) for k in range(8, size)])


def body_change(element, seed):
    """The change count the program leaves in body e before a case."""
    return 0xFFFF if element == 5 else (element * 0x1111 + seed * 3) & 0xFFFF


def put(e, at, fmt, *v):
    struct.pack_into("<" + fmt, e, at, *v)


def get(e, at, fmt):
    return struct.unpack_from("<" + fmt, e, at)[0]


def ref(collection, element):
    return (collection << 32) | element


def template(r):
    s, l = r["Size"], r["LayoutKind"]
    if l in FIXED:
        return FIXED[l]
    if l in BY_SIZE:
        if s > 5:
            return 0
        return BY_SIZE[l][s] + (1 if l >= 9 and r["NewLine"] == 0 else 0)
    if l == 12:
        return 674 + r["Slot"]
    if 14 <= l <= 31:
        return r["Slot"] + GRID[l - 14]
    return 0


class Store:
    def __init__(self, seed, base):
        self.seed, self.base = seed, base
        self.elements = {}

    def id(self, collection):
        return self.base | collection

    def ref(self, collection, element):
        return ref(self.id(collection), element)

    def typed(self, e, at, element, collection, type_id):
        put(e, at, "IIII", element, self.id(collection), type_id, KIND)

    def at(self, collection, element):
        key = (collection, element)
        if key not in self.elements:
            if element >= COUNTS[collection]:
                return None
            self.elements[key] = filled(self.id(collection), element, SIZES[collection], self.seed)
        return self.elements[key]

    def header(self, e, r, i):
        verb = r["Verb"]
        put(e, 8, "I", 0)  # package 0 holds no verb rows: no operation word
        put(e, 12, "I", 0xFFFFFFFF if verb == 0 else (get(e, 12, "I") & ~3 & 0xFFFFFFFF) | (0 if verb == 3 else 1))
        self.typed(e, 16, TEXT_MODEL + r["ToStx"], TEXTS, TEXT_TYPE)
        self.typed(e, 32, r["ToSta"] if verb in (32, 33) else TEXT_MODEL + r["ToSta"], TEXTS, TEXT_TYPE)
        put(e, 48, "f", r["Value"])
        put(e, 60, "I", 0x643)
        self.typed(e, 64, TEXT_MODEL + r["RefItem"], TEXTS, TEXT_TYPE)
        put(e, 80, "Q", ref(24, verb) if verb else 0)
        put(e, 182, "H", (get(e, 182, "H") + i) & 0xFFFF)

    @staticmethod
    def enable(e, r):
        # Bit 1 of +96: a line's model is drawn unless the line is hidden.
        put(e, 96, "I", (get(e, 96, "I") & ~2) | (0 if r["Hidden"] else 2))

    def text_model(self, e, r):
        tint = 11 + r["Tint"] if 1 <= r["Tint"] <= 4 else 5 if r["Align"] == 2 else 6 if r["Align"] == 5 else 0
        look = get(e, 96, "I") & ~(7 << 19) & ~(15 << 15) & 0xFFFFFFFF
        put(e, 96, "I", look | (r["Font"] & 7) << 19 | tint << 15)
        self.enable(e, r)
        put(e, 164, "i", -2)
        put(e, 240, "Q", self.ref(STYLES, 17))
        d = r["Detail"]
        bits = 0x580 if d == 8 else 0x180 if d == 9 else (0x500 if r["Verb"] == 10 else 0x480) if d == 0 \
            else (d << 7) & 0x780
        put(e, 248, "H", (get(e, 248, "H") & ~0x780) | bits)
        put(e, 252, "I", SIZE_WORDS[min(r["Size"], 5)])

    def parse(self, items, c, count):
        recs = items[:128]
        for i, r in enumerate(recs):
            e = self.at(TEXTS, TEXT_MODEL + i)
            if r["ModelKind"] != 1:
                put(e, 164, "i", 1100)
                continue
            self.header(e, r, i)
            self.text_model(e, r)
            if r["IdeaKind"] == 13:
                put(e, 48, "f", r["Value"] * 60)
                put(e, 60, "I", 0xE43)
                put(e, 164, "i", 1000)
            elif r["IdeaKind"] == 14:
                put(e, 48, "f", r["Value"])
                put(e, 164, "i", 1000)
            elif r["IdeaKind"] == 12:
                e[0:96] = self.at(TEXTS, CLOCK_FACE)[0:96]
                put(e, 164, "i", 1000)
            if r["Detail"] == 9:
                put(e, 60, "I", 0x843)
            if r["Verb"] in (45, 46):
                self.typed(e, 32, GRAPHIC_MODEL + r["ToSta"], GRAPHICS, GRAPHIC_TYPE)
            if not r["Label"]:
                break
        for i, r in enumerate(recs):
            if r["ModelKind"] != 4:
                continue
            e, t = self.at(GRAPHICS, GRAPHIC_MODEL + i), self.at(GRAPHICS, r["GraphicId"])
            if e is None or t is None:
                continue
            e[0:192] = t[0:192]
            self.header(e, r, i)
            self.enable(e, r)
            put(e, 128, "Q", 0x0000002900000002)
            k, plain = r["IdeaKind"], r["GraphicId"] == 168
            state = 1100
            if k in (8, 10):
                state = -1 if plain else 40
            elif k == 3 or not plain:
                state = 40
            if k in (15, 16, 17, 18):
                state = 200 if k <= 16 else 33
                put(e, 28, "I", 0x5E3)
            if k in (17, 18):
                put(e, 16, "I", 0)
            put(e, 164, "i", state)
        for i, r in enumerate(recs):
            if r["ModelKind"] != 9:
                continue
            self.header(self.at(LINES, LINE_MODEL + i), r, i)
            if not r["Label"]:
                break
        self.bodies = {}
        for i in range(128):
            r = recs[i]
            if i >= count or r["IdeaKind"] > 22:
                reference, number = 0, 0
            else:
                number = template(r)
                m = r["ModelKind"]
                if m == 0:
                    reference = self.ref(FRAMES, r["GraphicId"])
                elif m == 4:
                    reference = self.ref(GRAPHICS, GRAPHIC_MODEL + i)
                elif m == 9:
                    reference = self.ref(LINES, r["GraphicId"])
                elif m == 2:
                    k = r["IdeaKind"]
                    reference = self.ref(PICTURES, 0 if k == 19 else 98 if k == 20 else r["GraphicId"])
                else:
                    reference = self.ref(TEXTS, TEXT_MODEL + i)
            changes = body_change(i, self.seed)
            if i < count:
                changes = 1 if changes == 0xFFFF else changes + 1
            self.bodies[i] = (reference, number, changes)
        # A linked connector's width goes into its own line model.
        for i, r in enumerate(recs):
            if r["IdeaKind"] == 11 and i not in (r["ToStx"], r["ToSta"]) and r["ToStx"] != r["ToSta"]:
                put(self.at(LINES, LINE_MODEL + i), 200, "f", r["Size"] * 0.25 + 0.125)
        e = self.at(TEXTS, 4)
        put(e, 182, "H", 0)
        put(e, 212, "f", float(count) if c["HideLines"] > 0 else 65535.0)
        for k in range(584, 588):
            put(self.at(TEXTS, k), 182, "H", 0)


def compare(case, items, c, count):
    """The first difference between the model and the dumped elements, or None."""
    store = Store(case["seed"], case["study"])
    store.parse(items, c, count)
    dump = case["elements"]
    for name, collection in (("text", TEXTS), ("graphic", GRAPHICS), ("line", LINES)):
        for element, data in dump[name]:
            got = bytes.fromhex(data)
            want = store.at(collection, element)
            if got[8:] == want[8:len(got)]:
                continue
            for k in range(8, len(got)):
                if got[k] != want[k]:
                    return "%s model %d +%d: model %02x program %02x" % (name, element, k, want[k], got[k])
    for element, data in dump["bodies"]:
        got = bytes.fromhex(data)
        have = (get(got, 0, "Q"), get(got, 8, "I"), get(got, 12, "H"))
        if have != store.bodies[element]:
            return "body %d: model %r program %r (reference, template, changes)" % (element, store.bodies[element],
                                                                                     have)
    return None
