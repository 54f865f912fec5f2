// The log page's embedded media: a picture, the beep and a sound, all made
// here once (nothing is read from disk or fetched) and kept as base64 text.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

namespace {

constexpr int kPictureWidth = 525, kPictureHeight = 373;

std::string Base64(const std::vector<u8>& data) {
  std::string out(Hra7_Ta__TaBra64__KiCho__BraHi_wu__KoRi((u32)data.size()), '\0');
  const u32 n = Hra7_Ta__TaBra64__KiCho__Frz_wu__KoRi(out.data(), (u32)out.size(), data.data(), (u32)data.size());
  out.resize(n ? strlen(out.c_str()) : 0);
  return out;
}

// A dusk-coloured gradient with a soft ring: 24-bit PNG.
std::vector<u8> Picture() {
  std::vector<u8> pixels((size_t)kPictureWidth * kPictureHeight * 3);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      u8* p = &pixels[((size_t)y * kPictureWidth + x) * 3];
      const int dx = x - kPictureWidth / 2, dy = y - kPictureHeight / 2;
      const int ring = (dx * dx + dy * dy) / 1024 % 16 < 2 ? 48 : 0;
      p[0] = (u8)(16 + y * 96 / kPictureHeight + ring);
      p[1] = (u8)(8 + x * 48 / kPictureWidth + ring / 2);
      p[2] = (u8)(64 + (kPictureHeight - y) * 128 / kPictureHeight);
    }
  u8* png = nullptr;
  const u64 size = Hra7_Ta__PngEncode(pixels.data(), kPictureWidth, kPictureHeight, 3, kPictureWidth * 3, &png);
  std::vector<u8> file(png, png + size);
  free(png);
  return file;
}

void Put16(std::vector<u8>* out, u32 v) {
  out->push_back((u8)v);
  out->push_back((u8)(v >> 8));
}
void Put32(std::vector<u8>* out, u32 v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// 0.12 s of 880 Hz, 8-bit mono at 8 kHz, fading out: a RIFF WAVE file.
std::vector<u8> Beep() {
  constexpr u32 kRate = 8000, kSamples = 960;
  std::vector<u8> wav;
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  Put32(&wav, 36 + kSamples);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(&wav, 16);
  Put16(&wav, 1);      // PCM
  Put16(&wav, 1);      // mono
  Put32(&wav, kRate);
  Put32(&wav, kRate);  // bytes a second
  Put16(&wav, 1);      // block align
  Put16(&wav, 8);      // bits
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  Put32(&wav, kSamples);
  for (u32 i = 0; i < kSamples; ++i) {
    const double fade = 1.0 - (double)i / kSamples;
    wav.push_back((u8)lround(128.0 + 100.0 * fade * sin(2.0 * M_PI * 880.0 * i / kRate)));
  }
  return wav;
}

// A quarter second of silence: ten MPEG-1 layer III frames (128 kbit/s,
// 44.1 kHz, mono) whose side information is all zero, so no bits are decoded.
std::vector<u8> Silence() {
  constexpr u32 kFrameBytes = 417, kFrames = 10;
  std::vector<u8> mp3((size_t)kFrameBytes * kFrames, 0);
  for (u32 f = 0; f < kFrames; ++f) {
    u8* h = &mp3[(size_t)f * kFrameBytes];
    h[0] = 0xFF, h[1] = 0xFB, h[2] = 0x90, h[3] = 0xC0;
  }
  return mp3;
}

// The texts are never destroyed: a thread still making a page while the
// process ends would read them after its exit handlers have run.
const std::string& PictureText() {
  static const std::string& text = *new std::string(Base64(Picture()));
  return text;
}
const std::string& SoundText() {
  static const std::string& text = *new std::string(Base64(Silence()));
  return text;
}

constexpr const char kImageFormat[] = "<img id=%s src=\"data:image/png;base64,%s\" alt=\"%s\" />";
constexpr const char kSoundFormat[] =
    "<audio id=%s controls autoplay><source src=\"data:audio/mpeg;base64,%s\" type=\"audio/mpeg\" >%s not "
    "supported.</audio>";

}  // namespace

const char* Hra7_Ta__HTML__BeepWav64(void) {
  static const std::string& text = *new std::string(Base64(Beep()));
  return text.c_str();
}
const char* Hra7_Ta__HTML__PicturePng64(void) { return PictureText().c_str(); }
const char* Hra7_Ta__HTML__SoundMp364(void) { return SoundText().c_str(); }

int Hra7_Ta__Html_TaBra64__ChaSpo(HriKx_v*, FILE* stream, const char* format, const char* a, const char* b, u32) {
  if (!stream || !format) return -1;
  return fprintf(stream, format, a, b, a);
}

void Hra7_Ta__HTML__TaBra64__SuDe__ChaSpo(HriKx_v* ctx, u32, u32 mode) {
  FILE* page = SyKi_l.HtmlLogFile;
  if (!page || mode > 1) return;
  if (mode == 1) Hra7_Ta__Html_TaBra64__ChaSpo(ctx, page, kSoundFormat, "Log_snd", SoundText().c_str(), 0);
  Hra7_Ta__Html_TaBra64__ChaSpo(ctx, page, kImageFormat, "Biz_img", PictureText().c_str(), 0);
}

u32 Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(HriKx_v* ctx, FILE*, u32, u32 type, u32, u32, u32 width) {
  // The tag is prepared, not written: no caller passes the image's data yet.
  char prefix[192] = "", suffix[192] = "";
  u32 result = 20;
  switch (type) {
    case '#':
      Utf8_ChyNy__Fo_wu(prefix, sizeof prefix, "<img src=\"data:image/png;base64,");
      Utf8_ChyBry__Fo_wu(suffix, sizeof suffix, "\" width= \"%d\" >", (int)width);
      result = 25;
      break;
    case '7':
      Utf8_ChyNy__Fo_wu(prefix, sizeof prefix, "<img src=\"data:image/gif;base64,");
      break;
    case '$':
      Utf8_ChyNy__Fo_wu(prefix, sizeof prefix, "<img src=\"data:image/jpeg;base64,");
      Utf8_ChyBry__Fo_wu(suffix, sizeof suffix, "\" width= \"%d\" >", (int)width);
      ORV_CODE_TODO(ctx, 47, 15);
      break;
    default: break;
  }
  (void)prefix;
  (void)suffix;
  return result;
}

