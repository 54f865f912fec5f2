// Prelude 1: what every program binds and how an invocation finds its pixel.
// The renderer writes one storage image per swapchain image (binding 0) and
// pushes the same 128 bytes before every dispatch; their offsets are fixed.
layout(binding = 0) uniform writeonly image2D JiImage;

layout(push_constant) uniform JiPushBlock {
  layout(offset = 0) uvec4 Colours;   // red, green, blue, white as RGBA8
  layout(offset = 40) uint RectXY;    // x | y << 16: the rectangle's origin in the image
  layout(offset = 44) uint RectWH;    // width | height << 16
  layout(offset = 60) uint LabelWord; // the label number in the high 16 bits
  layout(offset = 76) float Clock;    // animation clock, seconds
  layout(offset = 80) float GpuMs;    // the cell's GPU time in milliseconds (labels)
} Ji;

const float JI_PI = 3.14159265;
const float JI_TAU = 6.28318531;

// One invocation's pixel and its coordinates inside the rectangle.
struct JiCell {
  ivec2 Pixel;   // pixel of the image
  ivec2 Size;    // the rectangle's size in pixels
  vec2 Local;    // pixel centre from the rectangle's top left, in pixels
  vec2 Uv;       // 0..1 across the rectangle, y up
  vec2 P;        // centred, y up; the shorter side spans -1..1
  float Px;      // one pixel in units of P
  float Aspect;  // width / height
  float T;       // the animation clock
};

// False for an invocation outside the rectangle: it must write nothing.
bool JiBegin(out JiCell c) {
  ivec2 local = ivec2(gl_GlobalInvocationID.xy);
  c.Size = ivec2(int(Ji.RectWH & 0xFFFFu), int(Ji.RectWH >> 16));
  if (local.x >= c.Size.x || local.y >= c.Size.y) return false;
  c.Pixel = ivec2(int(Ji.RectXY & 0xFFFFu), int(Ji.RectXY >> 16)) + local;
  vec2 size = vec2(c.Size);
  c.Local = vec2(local) + 0.5;
  c.Uv = vec2(c.Local.x / size.x, 1.0 - c.Local.y / size.y);
  float half_side = 0.5 * min(size.x, size.y);
  c.P = vec2(c.Local.x - 0.5 * size.x, 0.5 * size.y - c.Local.y) / half_side;
  c.Px = 1.0 / half_side;
  c.Aspect = size.x / size.y;
  c.T = Ji.Clock;
  return true;
}

void JiPut(JiCell c, vec3 colour) { imageStore(JiImage, c.Pixel, vec4(clamp(colour, 0.0, 1.0), 1.0)); }

// One of the four colours of the push block.
vec3 JiColour(uint index) { return unpackUnorm4x8(Ji.Colours[index & 3u]).rgb; }
uint JiLabel() { return Ji.LabelWord >> 16; }

