// JiJa09__WARP_STARS.
// Warp speed: stars streak outward from the centre.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float a = atan(c.P.y, c.P.x);
  float r = length(c.P);
  float lanes = 90.0;
  int lane = int(floor((a / JI_TAU + 0.5) * lanes));
  float lane_centre = (float(lane) + 0.5) / lanes * JI_TAU - JI_PI;
  float across = abs(sin(a - lane_centre)) * r;
  float head = fract(JiHash1(lane) + c.T * (0.3 + 0.4 * JiHash1(lane + 7)));
  head = head * head * 1.5;
  float tail = head - 0.1 - 0.25 * head;
  float streak = smoothstep(tail, head, r) * step(r, head) * smoothstep(0.006 + 0.004 * r, 0.0, across);
  vec3 colour = vec3(0.0, 0.0, 0.03) + streak * mix(vec3(0.5, 0.6, 1.0), vec3(1.0), head);
  JiPut(c, colour);
}
