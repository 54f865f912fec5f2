// JiJa24__ROBO_SPORTS.
// Robot sports: two paddles play an endless rally on a court.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = vec2((c.Uv.x - 0.5) * 2.0 * c.Aspect, c.Uv.y * 2.0 - 1.0);
  float half_width = c.Aspect * 0.9;
  float phase = c.T * 0.6;
  float bx = (abs(mod(phase, 2.0) - 1.0) * 2.0 - 1.0) * half_width;
  float by = (abs(mod(phase * 1.37 + 0.3, 2.0) - 1.0) * 2.0 - 1.0) * 0.85;
  vec3 colour = vec3(0.05, 0.25, 0.1);
  colour = mix(colour, vec3(0.8), step(abs(p.x), 0.01) * step(0.5, fract(p.y * 6.0)));
  colour = mix(colour, vec3(0.8), JiStroke(JiBox(p, vec2(half_width + 0.05, 0.95)), 0.01, c.Px));
  float left = JiBox(p - vec2(-half_width, clamp(by, -0.75, 0.75)), vec2(0.03, 0.18));
  float right = JiBox(p - vec2(half_width, clamp(by * 0.9, -0.75, 0.75)), vec2(0.03, 0.18));
  colour = mix(colour, vec3(0.3, 0.7, 1.0), JiFill(left, c.Px));
  colour = mix(colour, vec3(1.0, 0.4, 0.3), JiFill(right, c.Px));
  colour = mix(colour, vec3(1.0, 1.0, 0.6), JiFill(length(p - vec2(bx, by)) - 0.05, c.Px));
  JiPut(c, colour);
}
