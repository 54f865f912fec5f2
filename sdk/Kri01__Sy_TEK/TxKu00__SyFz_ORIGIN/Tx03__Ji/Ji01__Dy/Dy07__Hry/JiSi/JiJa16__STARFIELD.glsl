// JiJa16__STARFIELD.
// A starfield scrolling in three layers of depth.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec3 colour = vec3(0.0, 0.0, 0.02);
  for (int layer = 0; layer < 3; ++layer) {
    float depth = 1.0 + float(layer);
    vec2 p = c.P * (6.0 * depth) + vec2(c.T * 1.5 / depth, float(layer) * 13.0);
    ivec2 cell = ivec2(floor(p));
    vec2 star = JiHash2(cell) * 0.8 + 0.1;
    float present = step(0.55, JiHash(cell + ivec2(37, 11)));
    float d = length(fract(p) - star);
    colour += present * vec3(0.8, 0.85, 1.0) * smoothstep(0.12 / depth + 0.02, 0.0, d) / depth;
  }
  JiPut(c, colour);
}
