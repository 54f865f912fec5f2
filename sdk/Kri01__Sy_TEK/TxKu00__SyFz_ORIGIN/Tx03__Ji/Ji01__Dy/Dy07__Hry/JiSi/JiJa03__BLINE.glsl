// JiJa03__BLINE.
// Bouncing lines: two lines whose ends bounce off the walls, each leaving a
// fading trail, drawn as hard one-pixel lines.
vec2 Bounce(vec2 start, vec2 speed, float t) { return abs(mod(start + speed * t, 2.0) - 1.0) * 2.0 - 1.0; }
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.Uv * 2.0 - 1.0;
  vec2 pixel = 2.0 / vec2(c.Size);
  vec3 colour = vec3(0.0, 0.0, 0.02);
  for (int line = 0; line < 2; ++line) {
    vec2 offset = vec2(0.37, 0.61) * float(line);
    for (int i = 0; i < 12; ++i) {
      float t = c.T - float(i) * 0.12;
      vec2 a = Bounce(vec2(0.1, 0.7) + offset, vec2(0.31, 0.23), t);
      vec2 b = Bounce(vec2(0.8, 0.2) - offset, vec2(-0.19, 0.37), t);
      vec2 pa = (p - a) / pixel, ba = (b - a) / pixel;
      float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0);
      float on = step(length(pa - ba * h), 0.75);
      vec3 tint = JiHsv(fract(c.T * 0.05 + float(line) * 0.5 + float(i) * 0.01), 0.9, 1.0 - float(i) * 0.075);
      colour = max(colour, tint * on);
    }
  }
  JiPut(c, colour);
}
