#include "screen_pixels.h"

namespace e2e {

TPixelCount CountPixels(const RECT& screen) {
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  if (width <= 0 || height <= 0) return {0, 0};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screenDc = GetDC(nullptr);
  HDC copyDc = CreateCompatibleDC(screenDc);
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(copyDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, width, height, screenDc, screen.left, screen.top, SRCCOPY);

  TPixelCount count{width * height, 0};
  const auto* pixel = static_cast<const unsigned char*>(bits);
  for (int i = 0; i < count.total; ++i, pixel += 4)
    if (pixel[0] + pixel[1] + pixel[2] < 3 * 48) ++count.dark;
  SelectObject(copyDc, previous);
  DeleteObject(copy);
  DeleteDC(copyDc);
  ReleaseDC(nullptr, screenDc);
  return count;
}

bool LooksPainted(const TPixelCount& pixels) {
  return pixels.dark * 2 < pixels.total;
}

bool ShowsText(const RECT& screen) {
  const TPixelCount pixels = CountPixels(screen);
  // A line of text darkens a few hundred pixels at least.
  return LooksPainted(pixels) && pixels.dark > 100;
}

}  // namespace e2e
