// The log page's style sheet. It is stored as a format (the background address
// is its one argument), so every percent sign of the sheet is doubled here.
#include <stdio.h>

#include "Hra7_Ta.h"

namespace {

// Written with fputs and not as a format, so a percent sign added here would stay single, unlike
// those in the sheet below.
constexpr const char kStyleOpen[] = "\n<style type=\"text/css\">\n";
// Also plain text for fputs. It has to follow the sheet, since a browser reads everything up to
// this tag as CSS.
constexpr const char kStyleClose[] = "</style>\n\n\n";

// Order matters: "html *" weighs no more than a plain "th" or "td" rule, so it stands first and
// the later rules win. It also sets the colour on every element directly, so nested elements don't
// inherit a parent's. "tr:hover" weighs the same as "tr.Gx0" and has to stay below the row colours
// to show. Cells are transparent by default, which lets the row colour through. The canvas lies
// above the page at z-index 100, and "pointer-events: none" passes clicks to the links beneath.
// "100%%" prints as "100%"; a single "%" would start a conversion.
constexpr const char kSheet[] =
    "html * { color: rgba(255,255,255,1.0); background-color: transparent; padding: 5px; margin: 0px;"
    " font-family: \"futura\", \"gill-sans\", serif; white-space: normal; word-wrap: break-word; }\n"
    "body { background-image: url( %s ); background-repeat: no-repeat; background-position: center;"
    " background-attachment: fixed; background-size: cover; background-color: black; }\n"
    "canvas { position: fixed; top: 0; left: 0; width: 100%%; height: 100%%; z-index: 100;"
    " background-color: transparent; pointer-events: none; }\n"
    "table, th, td { width: 95vw; border-collapse: collapse; }\n"
    "th { border: 6px ridge white; font-weight: bold; font-style: italic; text-transform: capitalize;"
    " color: rgba(255,255,224,1.0); background-color: rgba(64,64,64,1.0); }\n"
    "td { border: 3px dotted white; }\n"
    "th.DruDz { border: none; font-weight: normal; font-style: normal; text-transform: none;"
    " color: rgba(255,255,255,1.0); background-color: transparent; text-align: left; }\n"
    "tr.Gx0 { background-color: rgba(48,48,48,0.90); }\n"
    "tr.Gx1 { background-color: rgba(64,64,64,0.50); }\n"
    "tr.Gx2 { background-color: rgba(96,96,96,0.90); }\n"
    "tr.Gx3 { background-color: rgba(64,64,64,0.50); }\n"
    "tr.Ga0 { background-color: rgba(192,192,192,0.70); }\n"
    "tr.Ga1 { background-color: rgba(128,128,128,0.70); }\n"
    "tr.Ga2 { background-color: rgba(96,96,96,0.70); }\n"
    "tr.Ga3 { background-color: rgba(64,64,64,0.70); }\n"
    "tr:hover { background-color: rgba(255,255,0,0.50); }\n"
    "th.JxRe_Ga { text-align: right; }\n"
    "th.JxRe_Gwx { text-align: left; }\n"
    "td.JxRe_Ga { text-align: left; }\n"
    "td.JxRe_KrzHu { background-color: rgba(64,64,255,0.70); }\n"
    "td.JxRe_KrzHi { background-color: rgba(255,64,64,0.70); }\n"
    "td.JxRe_KrzHe { color: rgba(192,192,192,1.0); }\n"
    ".JyNo0 { font-size: 150%%; font-family: \"Impact\"; }\n"
    ".JyNo1 { font-size: 125%%; font-family: \"Arial Black\"; }\n"
    ".JyNo2 { font-size: 110%%; font-family: \"Georgia, serif\"; }\n"
    ".JyNo3 { font-size: 100%%; font-family: \"Courier\"; }\n"
    ".Sy { font-size: 110%%; font-family: \"Arial\"; color: rgb(255,255,0); font-weight: 500; }\n"
    ".Su { font-size: 125%%; font-family: \"Verdana\"; color: rgb(0,255,192); font-weight: 500; }\n"
    ".Zz { font-size: 133%%; font-family: \"Arial\"; color: rgb(192,192,255); font-weight: 500; }\n"
    ".Tra { font-size: 133%%; font-family: \"Comic Sans MS\"; color: rgb(255,255,255); font-weight: 500; }\n"
    ".Sme { font-size: 150%%; font-family: \"Arial\"; color: rgb(255,0,255); font-weight: 500; }\n"
    ".Dre { font-size: 175%%; font-family: \"Arial Black\"; color: rgb(255,192,192); font-weight: 500; }\n"
    ".Che { font-size: 200%%; font-family: \"Arial Black\"; color: rgb(192,192,255); font-weight: 500; }\n"
    ".Trx { font-size: 250%%; font-family: \"Impact\"; color: rgb(255,0,0); font-weight: 500; }\n"
    "caption { background-color: rgba(64,64,64,1.0); text-shadow: 2px 2px 4px black; }\n"
    "h1 { font-size: 200%%; text-transform: uppercase; font-variant: small-caps;"
    " background-color: rgba(64,64,64,1.0); text-shadow: 3px 3px 6px black; }\n"
    "h2 { font-size: 150%%; font-style: italic; background-color: rgba(64,64,64,1.0);"
    " text-shadow: 2px 2px 4px black; }\n"
    "h3 { font-size: 125%%; background-color: rgba(64,64,64,1.0); text-shadow: 1px 1px 3px black; }\n"
    ".Txt { text-shadow: 1px 1px 2px black; }\n"
    ".Gwx { color: rgba(224,224,224,1.0); }\n"
    "a:link, a:visited { color: rgba(64,128,255,0.8); }\n"
    "a:hover, a:active { color: rgba(128,192,255,0.8); }\n"
    "form { background-color: rgba(64,64,64,0.70); }\n"
    "textarea, input { color: black; background-color: rgba(192,192,192,1.0); }\n"
    "img { border: 0px; }\n"
    "div { overflow-x: auto; }\n"
    ".JiDru { font-family: \"Courier\"; }\n"
    "rt { font-size: 60%%; }\n"
    "rb { font-size: 100%%; }\n"
    "ol { counter-reset: JaVz; list-style: none; }\n"
    "li { counter-increment: JaVz; }\n"
    "li:before { content: counter(JaVz); display: inline-block; width: 1.5em; margin-right: 0.5em;"
    " text-align: center; color: white; background-color: rgb(255,128,0); border-radius: 50%%; }\n"
    ".GeBre { text-align: center; }\n";

}  // namespace

// This hands out the raw format, not finished CSS: a user must print it through a printf-style
// call with exactly one string argument. Written with fputs it would show "%%" and a literal "%s".
const char* const Hra7_Ta__HTML__CSS__Sheet = kSheet;

// Writes the whole style element in three steps to a stream that stays the caller's: it is neither
// flushed nor closed here. The address goes unquoted into "url( )", so spaces, quotes or
// parentheses in it must already be escaped. A null background leaves the url empty, and the page
// then shows the body's black.
int Hra7_Ta__HTML__CSS__Cha(HriKx_v*, FILE* stream, u32, const char* background) {
  // A null stream gives a negative result, as a failed last write does.
  if (!stream) return -1;
  fputs(kStyleOpen, stream);
  // The sheet is a format; the one argument is the address.
  fprintf(stream, kSheet, background ? background : "");
  // The result is that of this last write alone, non-negative on success; an earlier failure shows
  // in ferror(stream).
  return fputs(kStyleClose, stream);
}
