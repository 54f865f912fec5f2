// The log page's scripts, stored as formats and copied into a caller's buffer
// (so "%%" gives "%"). The table scripts take the table element or its id,
// and read a row's own data cells only: a table exported into a row of the
// log table does not lend the row its cells.
//
// The two sorts give the row order that repeated passes of "move the first
// out-of-order row before its neighbour" give, without the passes: the
// direction is ascending when the first compared pair is out of ascending
// order and descending otherwise; each key is read once and one stable sort
// places the rows. The number sort compares only rows standing side by side,
// so rows without a data cell (headers, section rows) split it into runs
// sorted on their own. The text sort passes over such rows; each of them
// stays behind the row that, of the data rows above it, sorts last.
#include <stdarg.h>

#include "Hra7_Ta.h"
#include "Hre7_Me.h"

namespace {

constexpr const char kBeep[] =
    "function beep() {\n"
    "  try {\n"
    "    var snd = new Audio(\"data:audio/wav;base64,%s\");\n"
    "    var p = snd.play();\n"
    "    if (p && p.catch) p.catch(function () {});\n"
    "  } catch (e) {}\n"
    "}\n";

constexpr const char kFilter[] =
    "function TBL__El(t) { return typeof t === \"string\" ? document.getElementById(t) : t; }\n"
    "function TBL__Td(row, n) {\n"
    "  for (var c = row.cells, i = 0; i < c.length; i++) if (c[i].tagName == \"TD\" && n-- == 0) return c[i];\n"
    "  return null;\n"
    "}\n"
    "function TBL_TXTFLT( TBL__Va, TBL__JyNo ) {\n"
    "  var input = document.getElementById(\"WEBPG__INPUT\");\n"
    "  var table = TBL__El(TBL__Va);\n"
    "  if (!input || !table) return;\n"
    "  var filter = input.value.toUpperCase();\n"
    "  var rows = table.rows, n = rows.length, show = new Array(n);\n"
    "  for (var i = 0; i < n; i++) {\n"
    "    var td = TBL__Td(rows[i], TBL__JyNo);\n"
    "    if (td) show[i] = (td.textContent || td.innerText || \"\").toUpperCase().indexOf(filter) > -1;\n"
    "    else show[i] = filter.length == 0;\n"
    "  }\n"
    "  for (var i = 0; i < n; i++) rows[i].style.display = show[i] ? \"\" : \"none\";\n"
    "}\n";

// Shared by both sorts: written once, with the number sort.
constexpr const char kSortCommon[] =
    "function TBL__Sort( TBL__Va, TBL__JyNo, number ) {\n"
    "  beep();\n"
    "  var table = TBL__El(TBL__Va);\n"
    "  if (!table) return;\n"
    "  var rows = Array.prototype.slice.call(table.rows), n = rows.length;\n"
    "  if (n < 2) return;\n"
    "  var has = new Array(n), key = new Array(n), i, j;\n"
    "  for (i = 0; i < n; i++) {\n"
    "    var td = TBL__Td(rows[i], TBL__JyNo);\n"
    "    has[i] = !!td;\n"
    "    if (td) key[i] = number ? Number(td.innerHTML) : td.innerHTML.toLowerCase();\n"
    "  }\n"
    "  var dir = \"SORT__INC_vstr\", found = false;\n"
    "  for (i = 0; i < n - 1 && !found; i++) {\n"
    "    if (!has[i]) continue;\n"
    "    j = i + 1;\n"
    "    if (!number) while (j < n && !has[j]) j++;\n"
    "    if (j >= n || !has[j]) continue;\n"
    "    found = true;\n"
    "    if (!(key[i] > key[j])) dir = \"SORT__DEC_vstr\";\n"
    "  }\n"
    "  if (!found) return;\n"
    "  var up = dir == \"SORT__INC_vstr\";\n"
    "  var before = up ? function (a, b) { return key[a] < key[b]; } : function (a, b) { return key[a] > key[b]; };\n"
    "  var order = function (a, b) { return before(a, b) ? -1 : before(b, a) ? 1 : a - b; };\n"
    "  var out = [];\n"
    "  if (number) {\n"
    "    for (i = 0; i < n;) {\n"
    "      if (!has[i]) { out.push(i); i++; continue; }\n"
    "      var run = [];\n"
    "      while (i < n && has[i]) run.push(i++);\n"
    "      run.sort(order);\n"
    "      for (j = 0; j < run.length; j++) out.push(run[j]);\n"
    "    }\n"
    "  } else {\n"
    "    var data = [], tail = new Array(n), last = -1;\n"
    "    for (i = 0; i < n; i++) {\n"
    "      if (has[i]) {\n"
    "        data.push(i);\n"
    "        tail[i] = [];\n"
    "        if (last < 0 || !before(i, last)) last = i;\n"
    "      } else if (last < 0) out.push(i);\n"
    "      else tail[last].push(i);\n"
    "    }\n"
    "    data.sort(order);\n"
    "    for (i = 0; i < data.length; i++) {\n"
    "      out.push(data[i]);\n"
    "      for (j = 0; j < tail[data[i]].length; j++) out.push(tail[data[i]][j]);\n"
    "    }\n"
    "  }\n"
    "  var moved = false;\n"
    "  for (i = 0; i < n; i++) if (out[i] != i) { moved = true; break; }\n"
    "  if (!moved) return;\n"
    "  var parent = rows[0].parentNode;\n"
    "  for (i = 1; i < n; i++) if (rows[i].parentNode !== parent) return;\n"
    "  var fragment = document.createDocumentFragment();\n"
    "  for (i = 0; i < n; i++) fragment.appendChild(rows[out[i]]);\n"
    "  parent.appendChild(fragment);\n"
    "}\n";

constexpr const char kNumberSort[] =
    "function TBL_NMBSORT( TBL__Va, TBL__JyNo ) { TBL__Sort(TBL__Va, TBL__JyNo, true); }\n";
constexpr const char kTextSort[] =
    "function TBL_TXTSORT( TBL__Va, TBL__JyNo ) { TBL__Sort(TBL__Va, TBL__JyNo, false); }\n";

constexpr const char kCanvasFill[] =
    "window.addEventListener(\"load\", function () {\n"
    "  var counter = document.getElementById(\"JaVz_My__Fo_wu\");\n"
    "  try {\n"
    "    if (typeof Storage !== \"undefined\" && window.localStorage) {\n"
    "      var visits = Number(localStorage.getItem(\"JaVz_My__Fo_wu\") || 0) + 1;\n"
    "      localStorage.setItem(\"JaVz_My__Fo_wu\", String(visits));\n"
    "      if (counter) counter.textContent = String(visits);\n"
    "    } else if (counter) counter.textContent = \"Unknown since your Browser does not support web storage\";\n"
    "  } catch (e) {\n"
    "    if (counter) counter.textContent = \"Unknown since your Browser does not support web storage\";\n"
    "  }\n"
    "  var canvas = document.getElementById(\"canvas\");\n"
    "  if (!canvas || !canvas.getContext) return;\n"
    "  var ctx = canvas.getContext(\"2d\");\n"
    "  var W = window.innerWidth, H = window.innerHeight;\n"
    "  canvas.width = W; canvas.height = H;\n"
    "  var mp = 512, particles = [], angle = 0;\n"
    "  for (var i = 0; i < mp; i++)\n"
    "    particles.push({ x: Math.random() * W, y: Math.random() * H, r: Math.random() * 5 + 1, d: Math.random() * mp });\n"
    "  function draw() {\n"
    "    ctx.clearRect(0, 0, W, H);\n"
    "    ctx.fillStyle = \"rgba(255, 255, 255, 0.8)\";\n"
    "    ctx.beginPath();\n"
    "    for (var i = 0; i < mp; i++) {\n"
    "      var p = particles[i];\n"
    "      ctx.moveTo(p.x, p.y);\n"
    "      ctx.arc(p.x, p.y, p.r, 0, Math.PI * 2, true);\n"
    "    }\n"
    "    ctx.fill();\n"
    "    update();\n"
    "  }\n"
    "  function update() {\n"
    "    angle += 0.01;\n"
    "    for (var i = 0; i < mp; i++) {\n"
    "      var p = particles[i];\n"
    "      p.y += Math.cos(angle + p.d) + 1 + p.r / 2;\n"
    "      p.x += Math.sin(angle) * 2;\n"
    "      if (p.x > W + 5 || p.x < -5 || p.y > H) {\n"
    "        if (i %% 3 > 0) particles[i] = { x: Math.random() * W, y: -10, r: p.r, d: p.d };\n"
    "        else if (Math.sin(angle) > 0) particles[i] = { x: -5, y: Math.random() * H, r: p.r, d: p.d };\n"
    "        else particles[i] = { x: W + 5, y: Math.random() * H, r: p.r, d: p.d };\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "  window.addEventListener(\"resize\", function () {\n"
    "    W = window.innerWidth; H = window.innerHeight; canvas.width = W; canvas.height = H;\n"
    "  });\n"
    "  setInterval(draw, 20);\n"
    "});\n";

u32 Copy(char* out, u32 size, const char* format, ...) {
  if (!out || size == 0) return 0;
  va_list args;
  va_start(args, format);
  const u32 n = Utf8_ChyBry__Fo_wu_v(out, size, format, args);
  va_end(args);
  return n;
}

}  // namespace

u32 Hra7_Ta__HTML__JS__BEEP__Fo_wu(HriKx_v*, char* out, u32 size) {
  return Copy(out, size, kBeep, Hra7_Ta__HTML__BeepWav64());
}
u32 Hra7_Ta__HTML__JS__TBL_TXTFLT__Fo_wu(HriKx_v*, char* out, u32 size) { return Copy(out, size, kFilter); }
u32 Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu(HriKx_v*, char* out, u32 size) {
  if (!out || size == 0) return 0;
  // The shared sort goes with the number sort; both are copied or neither.
  const u32 a = Copy(out, size, kSortCommon);
  if (a >= size) {
    out[0] = 0;
    return 1;
  }
  const u32 b = Copy(out + a - 1, size - (a - 1), kNumberSort);
  return a - 1 + b;
}
u32 Hra7_Ta__HTML__JS__TBL_TXTSORT__Fo_wu(HriKx_v*, char* out, u32 size) { return Copy(out, size, kTextSort); }
u32 Hra7_Ta__HTML__JS__CANV_FILL__Fo_wu(HriKx_v*, char* out, u32 size, ...) { return Copy(out, size, kCanvasFill); }
