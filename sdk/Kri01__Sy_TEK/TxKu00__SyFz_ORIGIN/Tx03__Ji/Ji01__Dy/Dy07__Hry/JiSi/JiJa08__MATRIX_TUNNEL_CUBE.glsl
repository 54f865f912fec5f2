// JiJa08__MATRIX_TUNNEL_CUBE.
// A square tunnel lined with falling green glyph rain.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float r = max(max(abs(c.P.x), abs(c.P.y)), 1e-3);
  float side = abs(c.P.x) > abs(c.P.y) ? (c.P.x > 0.0 ? 0.0 : 2.0) : (c.P.y > 0.0 ? 1.0 : 3.0);
  float along = (abs(c.P.x) > abs(c.P.y) ? c.P.y : c.P.x) / r;
  vec2 uv = vec2(along * 6.0 + side * 13.0, 0.5 / r + c.T * 0.5);
  ivec2 glyph = ivec2(floor(uv * vec2(1.0, 3.0)));
  vec2 inside = fract(uv * vec2(1.0, 3.0));
  float column_speed = 1.0 + JiHash1(glyph.x) * 2.0;
  float drop = fract(-float(glyph.y) * 0.05 + c.T * 0.2 * column_speed + JiHash1(glyph.x + 99));
  ivec2 dot_cell = ivec2(floor(inside * vec2(3.0, 5.0)));
  float on = step(0.45, JiHash(glyph * 8 + dot_cell + ivec2(int(c.T * 4.0) * (glyph.x & 1), 0)));
  float lit = on * pow(drop, 3.0) * step(0.15, inside.x) * step(0.1, inside.y);
  vec3 colour = vec3(0.1, 1.0, 0.35) * lit * clamp(r * 2.0, 0.0, 1.0) + vec3(0.0, 0.03, 0.0);
  JiPut(c, colour);
}
