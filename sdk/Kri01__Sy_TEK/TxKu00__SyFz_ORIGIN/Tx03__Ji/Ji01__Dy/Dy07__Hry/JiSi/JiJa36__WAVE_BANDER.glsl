// JiJa36__WAVE_BANDER.
// Interference of two wave sources: bands of colour where the crests add.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 a = vec2(-0.5 + 0.2 * sin(c.T * 0.4), 0.2);
  vec2 b = vec2(0.5, -0.2 + 0.2 * cos(c.T * 0.3));
  float w = sin(length(c.P - a) * 30.0 - c.T * 4.0) + sin(length(c.P - b) * 30.0 - c.T * 4.0);
  float band = floor((w * 0.25 + 0.5) * 6.0) / 6.0;
  JiPut(c, JiPalette(band, vec3(0.5), vec3(0.5), vec3(1.0, 0.8, 0.6), vec3(0.0, 0.15, 0.4)));
}
