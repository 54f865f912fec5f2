// JiYo00__WAIT_ERR_HEX.
// Waiting after an error: a field of red hexagons that pulse outward from the
// centre.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec4 h = JiHexTile(c.P * 5.0);
  float ring = length(h.zw) * 0.35 - c.T * 1.5;
  float pulse = 0.5 + 0.5 * sin(ring * 2.5);
  float edge = JiHexagon(h.xy, 0.5 - 0.12 * pulse);
  vec3 base = vec3(0.12, 0.01, 0.02);
  vec3 tile = mix(vec3(0.45, 0.02, 0.03), vec3(1.0, 0.15, 0.1), pulse);
  JiPut(c, mix(base, tile, JiFill(edge, c.Px * 5.0)));
}
