// JiJa22__HEXPTN.
// A hexagonal pattern: tiles whose colour and size ride a slow diagonal wave.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec4 h = JiHexTile(c.P * 4.0);
  float wave = 0.5 + 0.5 * sin(dot(h.zw, vec2(0.6, 0.4)) - c.T * 1.5);
  float tile = JiHexagon(h.xy, 0.2 + 0.25 * wave);
  vec3 colour = mix(vec3(0.02, 0.03, 0.05), JiPalette(wave * 0.5 + dot(h.zw, vec2(0.02)), vec3(0.5), vec3(0.5), vec3(1.0), vec3(0.3, 0.2, 0.2)), JiFill(tile, 4.0 * c.Px));
  JiPut(c, colour);
}
