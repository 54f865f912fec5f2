// JiZz02__GPU_Wz.
// Generator: a test card: the four colours of the push block as bars, a grey
// ramp, and a sweep line that crosses the card.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec3 colour;
  if (c.Uv.y > 0.35) {
    uint bar = uint(min(c.Uv.x * 4.0, 3.0));
    colour = JiColour(bar) * (0.55 + 0.45 * c.Uv.y);
  } else if (c.Uv.y > 0.15) {
    colour = vec3(floor(c.Uv.x * 16.0) / 15.0);
  } else {
    colour = vec3(0.5 + 0.5 * sin(c.Local.x * 0.5 * (1.0 + c.Uv.x * 4.0)));
  }
  float sweep = abs(fract(c.T * 0.25) - c.Uv.x);
  JiPut(c, mix(colour, vec3(1.0, 1.0, 0.0), smoothstep(0.004, 0.0, sweep)));
}
