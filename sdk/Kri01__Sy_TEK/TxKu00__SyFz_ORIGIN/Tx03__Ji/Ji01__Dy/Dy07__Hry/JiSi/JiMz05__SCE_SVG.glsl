// JiMz05__SCE_SVG.
// Scene in flat vector shapes: sky, sun, two hills and a small house whose
// window lights up at dusk.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P;
  float day = 0.5 + 0.5 * sin(c.T * 0.3);
  vec3 colour = mix(vec3(0.15, 0.1, 0.3), vec3(0.45, 0.7, 0.95), day);
  vec2 sun = vec2(0.55, -0.2 + 0.8 * day);
  colour = mix(colour, vec3(1.0, 0.85, 0.3), JiFill(JiCircle(p - sun, 0.18), c.Px));
  float far_hill = p.y + 0.25 - 0.15 * sin(p.x * 2.0 + 1.0);
  colour = mix(colour, mix(vec3(0.1, 0.25, 0.2), vec3(0.3, 0.6, 0.35), day), JiFill(far_hill, c.Px));
  float near_hill = p.y + 0.55 - 0.1 * cos(p.x * 3.0);
  colour = mix(colour, mix(vec3(0.05, 0.18, 0.1), vec3(0.2, 0.5, 0.2), day), JiFill(near_hill, c.Px));
  vec2 h = p - vec2(-0.4, -0.3);
  float wall = JiBox(h, vec2(0.2, 0.15));
  float roof = max(JiBox(h - vec2(0.0, 0.22), vec2(0.28, 0.1)), abs(h.x) * 0.8 + (h.y - 0.3));
  colour = mix(colour, vec3(0.85, 0.8, 0.7), JiFill(wall, c.Px));
  colour = mix(colour, vec3(0.6, 0.15, 0.1), JiFill(roof, c.Px));
  colour = mix(colour, mix(vec3(1.0, 0.85, 0.3), vec3(0.3, 0.4, 0.5), day), JiFill(JiBox(h - vec2(0.08, 0.0), vec2(0.05)), c.Px));
  colour = mix(colour, vec3(0.35, 0.2, 0.1), JiFill(JiBox(h - vec2(-0.1, -0.06), vec2(0.04, 0.09)), c.Px));
  JiPut(c, colour);
}
