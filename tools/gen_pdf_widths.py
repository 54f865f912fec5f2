#!/usr/bin/env python3
"""Generates the PDF writer's standard-font width tables from the AFM metrics
of Debian's fonts-urw-base35 (metric-compatible with the fourteen standard
PDF fonts).

Each entry is the glyph's advance width (thousandths of an em) times 1.008,
truncated: the twelve text fonts in Windows code page 1252 order, Symbol and
ZapfDingbats in their built-in encodings. Codes without a glyph get the space
width (control codes), the bullet width (127 and the undefined cp1252 codes)
or 0 (Symbol and ZapfDingbats gaps).

Usage: tools/gen_pdf_widths.py [afm folder] > Ji01__Dy/Dy02__Hra/Hra7_Ta/PdfFontWidths.cpp
"""
import os
import sys

AFM_DIR = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/type1/urw-base35"

TEXT_FONTS = [
    ("Helvetica", "NimbusSans-Regular"),
    ("Helvetica-Bold", "NimbusSans-Bold"),
    ("Helvetica-BoldOblique", "NimbusSans-BoldItalic"),
    ("Helvetica-Oblique", "NimbusSans-Italic"),
    ("Times-Roman", "NimbusRoman-Regular"),
    ("Times-Bold", "NimbusRoman-Bold"),
    ("Times-Italic", "NimbusRoman-Italic"),
    ("Times-BoldItalic", "NimbusRoman-BoldItalic"),
]
COURIER = ["NimbusMonoPS-Regular", "NimbusMonoPS-Bold", "NimbusMonoPS-BoldItalic", "NimbusMonoPS-Italic"]
SYMBOL = "StandardSymbolsPS"
DINGBATS = "D050000L"

ASCII_NAMES = (
    "space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright asterisk plus "
    "comma hyphen period slash zero one two three four five six seven eight nine colon semicolon less equal "
    "greater question at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z bracketleft backslash bracketright "
    "asciicircum underscore grave a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft bar braceright "
    "asciitilde").split()
HIGH_NAMES = {
    128: "Euro", 130: "quotesinglbase", 131: "florin", 132: "quotedblbase", 133: "ellipsis", 134: "dagger",
    135: "daggerdbl", 136: "circumflex", 137: "perthousand", 138: "Scaron", 139: "guilsinglleft", 140: "OE",
    142: "Zcaron", 145: "quoteleft", 146: "quoteright", 147: "quotedblleft", 148: "quotedblright",
    149: "bullet", 150: "endash", 151: "emdash", 152: "tilde", 153: "trademark", 154: "scaron",
    155: "guilsinglright", 156: "oe", 158: "zcaron", 159: "Ydieresis",
}
LATIN1_NAMES = (
    "space exclamdown cent sterling currency yen brokenbar section dieresis copyright ordfeminine guillemotleft "
    "logicalnot hyphen registered macron degree plusminus twosuperior threesuperior acute mu paragraph "
    "periodcentered cedilla onesuperior ordmasculine guillemotright onequarter onehalf threequarters "
    "questiondown Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex "
    "Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex Otilde Odieresis "
    "multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn germandbls agrave aacute acircumflex "
    "atilde adieresis aring ae ccedilla egrave eacute ecircumflex edieresis igrave iacute icircumflex "
    "idieresis eth ntilde ograve oacute ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex "
    "udieresis yacute thorn ydieresis").split()
UNDEFINED_1252 = (127, 129, 141, 143, 144, 157)


def read_afm(name):
    by_name, by_code = {}, {}
    with open(os.path.join(AFM_DIR, name + ".afm"), encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = {}
            for part in line.split(";"):
                words = part.split()
                if len(words) >= 2:
                    fields[words[0]] = words[1]
            code, width, glyph = int(fields["C"]), int(fields["WX"]), fields["N"]
            by_name.setdefault(glyph, width)
            if 0 <= code <= 255:
                by_code[code] = width
    return by_name, by_code


def scaled(width):
    return width * 1008 // 1000


def winansi_table(afm):
    by_name, _ = read_afm(afm)
    table = [0] * 256
    names = {32 + i: n for i, n in enumerate(ASCII_NAMES)}
    names.update(HIGH_NAMES)
    names.update({160 + i: n for i, n in enumerate(LATIN1_NAMES)})
    for code in range(256):
        if code < 32:
            table[code] = scaled(by_name["space"])
        elif code in UNDEFINED_1252:
            table[code] = scaled(by_name["bullet"])
        else:
            glyph = names[code]
            if glyph not in by_name:
                sys.exit(f"{afm}: no glyph {glyph} for code {code}")
            table[code] = scaled(by_name[glyph])
    return table


def builtin_table(afm, zero_codes, control_space):
    by_name, by_code = read_afm(afm)
    table = [0] * 256
    for code in range(256):
        if code in zero_codes:
            table[code] = 0
        elif code < 32:
            table[code] = scaled(by_name["space"]) if control_space else 0
        else:
            table[code] = scaled(by_code.get(code, 0))
    return table


def emit(name, table):
    rows = []
    for i in range(0, 256, 16):
        rows.append("    " + ", ".join(str(v) for v in table[i:i + 16]) + ",")
    return f"constexpr u16 {name}[256] = {{\n" + "\n".join(rows) + "\n};\n"


def main():
    out = ["// Generated by tools/gen_pdf_widths.py from the fonts-urw-base35 AFM metrics. Do not edit.",
           "// Advance widths in units of 1/1008 of the font size, indexed by byte code.",
           '#include "Hra7_Ta.h"', "", "#include <strings.h>", "", "namespace {", ""]
    idents = {}
    for pdf_name, afm in TEXT_FONTS:
        ident = "k" + pdf_name.replace("-", "")
        idents[pdf_name] = ident
        out.append(emit(ident, winansi_table(afm)))
    courier = winansi_table(COURIER[0])
    for afm in COURIER[1:]:
        if winansi_table(afm) != courier:
            sys.exit(f"{afm}: Courier widths differ")
    if set(courier) != {604}:
        sys.exit("Courier is not monospaced at 604")
    out.append(emit("kCourier", courier))
    for pdf_name in ("Courier", "Courier-Bold", "Courier-BoldOblique", "Courier-Oblique"):
        idents[pdf_name] = "kCourier"
    symbol_zero = set(range(127, 160)) | {240, 255}
    out.append(emit("kSymbol", builtin_table(SYMBOL, symbol_zero, True)))
    idents["Symbol"] = "kSymbol"
    dingbat_zero = set(range(0, 32)) | {127} | set(range(142, 161)) | {240, 255}
    out.append(emit("kZapfDingbats", builtin_table(DINGBATS, dingbat_zero, False)))
    idents["ZapfDingbats"] = "kZapfDingbats"
    out.append("struct FontWidths {\n  const char* Name;\n  const u16* Widths;\n};\n")
    out.append("constexpr FontWidths kFonts[] = {")
    order = ["Helvetica", "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique", "Courier",
             "Courier-Bold", "Courier-BoldOblique", "Courier-Oblique", "Times-Roman", "Times-Bold",
             "Times-Italic", "Times-BoldItalic", "Symbol", "ZapfDingbats"]
    for pdf_name in order:
        out.append(f'    {{"{pdf_name}", {idents[pdf_name]}}},')
    out.append("};\n\n}  // namespace\n")
    out.append("const u16* pdf_StandardFontWidths(const char* font_name) {")
    out.append("  if (!font_name) return nullptr;")
    out.append("  for (const FontWidths& f : kFonts)")
    out.append("    if (strcasecmp(f.Name, font_name) == 0) return f.Widths;")
    out.append("  return nullptr;\n}")
    print("\n".join(out))


main()
