// JiJa20__BALLKARV.
// Balls bouncing in a box, each with its shadow on the floor.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = vec2((c.Uv.x - 0.5) * 2.0 * c.Aspect, c.Uv.y * 2.0 - 1.0);
  float wall = c.Aspect;
  vec3 colour = mix(vec3(0.2, 0.2, 0.25), vec3(0.35, 0.35, 0.4), c.Uv.y);
  colour = mix(colour, vec3(0.25, 0.2, 0.15), step(p.y, -0.8));
  for (int i = 0; i < 5; ++i) {
    float fi = float(i);
    float r = 0.12 + 0.04 * fi;
    float x = (abs(mod(c.T * (0.4 + 0.15 * fi) + fi * 0.7, 2.0) - 1.0) * 2.0 - 1.0) * (wall - r);
    float y = -0.8 + r + abs(sin(c.T * (1.7 - 0.15 * fi) + fi)) * (1.4 - r * 2.0);
    float shadow = length((p - vec2(x, -0.8)) * vec2(1.0, 4.0)) - r;
    colour *= 1.0 - 0.35 * JiFill(shadow, 4.0 * c.Px) * step(p.y, -0.78);
    vec2 q = p - vec2(x, y);
    float ball = length(q) - r;
    vec3 tint = JiHsv(fi * 0.2, 0.7, 0.95) * (0.6 + 0.4 * dot(normalize(vec3(q, max(r * r - dot(q, q), 0.0))), normalize(vec3(-0.4, 0.6, 0.7))));
    colour = mix(colour, tint, JiFill(ball, c.Px));
  }
  JiPut(c, colour);
}
