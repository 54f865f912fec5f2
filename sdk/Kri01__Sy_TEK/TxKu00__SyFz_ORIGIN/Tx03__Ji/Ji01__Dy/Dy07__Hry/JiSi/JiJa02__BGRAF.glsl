// JiJa02__BGRAF.
// Channel bars: the push block's four colours as gradients, each with a
// moving highlight, to check the channel order of the image.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  uint band = uint(min((1.0 - c.Uv.y) * 4.0, 3.0));
  float ramp = c.Uv.x;
  float glint = exp(-40.0 * abs(fract(c.Uv.x - c.T * 0.2 + float(band) * 0.25) - 0.5));
  JiPut(c, JiColour(band) * ramp + 0.3 * glint);
}
