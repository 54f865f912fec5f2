// Prelude 2: helpers shared by the programs: hashes and noise, colour,
// rotation, signed distances with their anti-aliased fills, and a small
// digit font.

// Hashes: integer mixing, so that nothing depends on sin() precision.
uint JiHashU(uint x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}
float JiHash(ivec2 c) { return float(JiHashU(uint(c.x) ^ JiHashU(uint(c.y) + 0x9E3779B9u))) * (1.0 / 4294967296.0); }
float JiHash1(int n) { return float(JiHashU(uint(n) * 747796405u + 2891336453u)) * (1.0 / 4294967296.0); }
vec2 JiHash2(ivec2 c) {
  uint h = JiHashU(uint(c.x) ^ JiHashU(uint(c.y) + 0x9E3779B9u));
  return vec2(float(h & 0xFFFFu), float(h >> 16)) * (1.0 / 65536.0);
}

// Value noise in 0..1 and its fractal sum.
float JiNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  ivec2 c = ivec2(i);
  float a = JiHash(c), b = JiHash(c + ivec2(1, 0));
  float d = JiHash(c + ivec2(0, 1)), e = JiHash(c + ivec2(1, 1));
  return mix(mix(a, b, u.x), mix(d, e, u.x), u.y);
}
float JiFbm(vec2 p, int octaves) {
  float sum = 0.0, amplitude = 0.5, norm = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * JiNoise(p);
    norm += amplitude;
    p = p * 2.02 + vec2(17.3, 9.1);
    amplitude *= 0.5;
  }
  return sum / norm;
}

// Distance to the nearest of jittered points on a unit grid (x) and the
// nearest point's cell hash (y).
vec2 JiVoronoi(vec2 p) {
  ivec2 cell = ivec2(floor(p));
  vec2 f = fract(p);
  float best = 8.0, id = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      ivec2 n = cell + ivec2(x, y);
      vec2 d = vec2(x, y) + JiHash2(n) - f;
      float dd = dot(d, d);
      if (dd < best) {
        best = dd;
        id = JiHash(n);
      }
    }
  return vec2(sqrt(best), id);
}

// Colour.
vec3 JiPalette(float t, vec3 a, vec3 b, vec3 c, vec3 d) { return a + b * cos(JI_TAU * (c * t + d)); }
vec3 JiRainbow(float t) { return JiPalette(t, vec3(0.5), vec3(0.5), vec3(1.0), vec3(0.0, 0.33, 0.67)); }
vec3 JiHsv(float h, float s, float v) {
  vec3 k = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
  return v * mix(vec3(1.0), k, s);
}
vec3 JiFire(float t) { return clamp(vec3(1.5 * t, 1.5 * t * t, 3.0 * t * t * t * t), 0.0, 1.0); }

mat2 JiRot(float a) {
  float c = cos(a), s = sin(a);
  return mat2(c, s, -s, c);
}

// Signed distances (negative inside).
float JiCircle(vec2 p, float r) { return length(p) - r; }
float JiBox(vec2 p, vec2 half_size) {
  vec2 d = abs(p) - half_size;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float JiSegment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-8), 0.0, 1.0);
  return length(pa - ba * h);
}
float JiHexagon(vec2 p, float r) {
  const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
  p = abs(p);
  p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
  p -= vec2(clamp(p.x, -k.z * r, k.z * r), r);
  return length(p) * sign(p.y);
}
float JiStar(vec2 p, float r, int points, float inner) {
  float sector = JI_TAU / float(points);
  float a = mod(atan(p.x, p.y) + 0.5 * sector, sector) - 0.5 * sector;
  vec2 q = length(p) * vec2(abs(sin(a)), cos(a));
  vec2 tip = vec2(0.0, r), notch = inner * r * vec2(sin(0.5 * sector), cos(0.5 * sector));
  float d = JiSegment(q, tip, notch);
  vec2 e = notch - tip, w = q - tip;
  return e.x * w.y - e.y * w.x < 0.0 ? -d : d;
}
float JiSmin(float a, float b, float k) {
  float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
  return mix(b, a, h) - k * h * (1.0 - h);
}

// Hexagonal tiling: x, y the position inside the tile (centre 0, circumradius
// about 0.577 for unit spacing), z, w the tile's id.
vec4 JiHexTile(vec2 p) {
  const vec2 s = vec2(1.0, 1.7320508);
  vec4 centres = floor(vec4(p, p - vec2(0.5, 1.0)) / s.xyxy) + 0.5;
  vec4 h = vec4(p - centres.xy * s, p - (centres.zw + 0.5) * s);
  return dot(h.xy, h.xy) < dot(h.zw, h.zw) ? vec4(h.xy, centres.xy) : vec4(h.zw, centres.zw + 0.5);
}

// Coverage of a shape of distance d, anti-aliased over one pixel px.
float JiFill(float d, float px) { return 1.0 - smoothstep(-px, px, d); }
float JiStroke(float d, float width, float px) { return JiFill(abs(d) - width, px); }

// The digit font: 3 x 5 glyphs (0-9, '.', '-', blank), rows top to bottom,
// each row 3 bits with the left pixel highest.
const uint JI_GLYPH_DOT = 10u, JI_GLYPH_MINUS = 11u, JI_GLYPH_BLANK = 12u;
const uint JiFont[13] = uint[13](0x7B6Fu, 0x2C97u, 0x73E7u, 0x73CFu, 0x5BC9u, 0x79CFu, 0x79EFu, 0x7249u, 0x7BEFu,
                                 0x7BCFu, 0x0002u, 0x01C0u, 0x0000u);
// 1 on a lit pixel of glyph g at p in glyph pixels (x 0..3, y 0..5 downward).
float JiGlyph(uint g, vec2 p) {
  if (p.x < 0.0 || p.y < 0.0 || p.x >= 3.0 || p.y >= 5.0) return 0.0;
  uint bit = 14u - (uint(p.y) * 3u + uint(p.x));
  return float((JiFont[min(g, JI_GLYPH_BLANK)] >> bit) & 1u);
}
// A number in `places` glyph places of 4 glyph pixels each, right-aligned;
// leading zeros are shown only when pad is true.
float JiNumber(uint value, uint places, bool pad, vec2 p) {
  if (p.x < 0.0 || p.y < 0.0 || p.y >= 5.0) return 0.0;
  uint place = uint(p.x * 0.25);
  if (place >= places) return 0.0;
  uint v = value;
  for (uint i = place + 1u; i < places; ++i) v /= 10u;
  if (!pad && v == 0u && place + 1u < places) return 0.0;
  return JiGlyph(v % 10u, vec2(p.x - 4.0 * float(place), p.y));
}
// A non-negative value with `whole` places, a point and `fraction` places.
float JiDecimal(float value, uint whole, uint fraction, vec2 p) {
  float scale = pow(10.0, float(fraction));
  uint fixed_point = uint(max(value, 0.0) * scale + 0.5);
  uint integer = fixed_point / uint(scale), rest = fixed_point % uint(scale);
  float point_x = 4.0 * float(whole);
  if (p.x < point_x) return JiNumber(integer, whole, false, p);
  if (p.x < point_x + 4.0) return JiGlyph(JI_GLYPH_DOT, vec2(p.x - point_x, p.y));
  return JiNumber(rest, fraction, true, vec2(p.x - point_x - 4.0, p.y));
}

