/*
 * Copies parts of the screen into bitmaps in memory and judges their pixels. CountPixels counts
 * the dark ones, and LooksPainted and ShowsText draw their conclusions from the proportion and the
 * number. ShowsAsStaticDraws holds two TPicture objects side by side, one copied from the screen
 * and one it draws itself, and compares them wherever no sibling above the label covers it.
 */
#include "screen_pixels.h"

#include <cstring>
#include <string>

#include "text_extent.h"

namespace e2e {
namespace {

// A 32-bit top-down picture of the given size, drawn on through its own DC.
class TPicture {
 public:
  TPicture(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory. Rows of 32-bit pixels need no padding,
    // so readers can step four bytes at a time through the whole picture.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    // The DC's former bitmap is kept for the destructor, which must select it back before it
    // deletes this one.
    previous_ = SelectObject(dc_, bitmap_);
  }
  // A copy would delete the same DC and bitmap a second time.
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;
  ~TPicture() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  HDC Dc() const { return dc_; }
  int Pixels() const { return width_ * height_; }
  const unsigned char* Bits() const {
    // GDI may hold drawing calls back in a batch, so they are flushed before the memory is read;
    // call Bits() after the last drawing.
    GdiFlush();
    return static_cast<const unsigned char*>(bits_);
  }

  void CopyScreen(int left, int top) {
    HDC screen = GetDC(nullptr);
    BitBlt(dc_, 0, 0, width_, height_, screen, left, top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  void* bits_ = nullptr;
  HGDIOBJ previous_;
};

// What of the window's client its siblings stacked above it cover, in client coordinates: the
// bevel, for one, keeps its edge over what it surrounds.
HRGN CoveredAbove(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  HRGN covered = CreateRectRgn(0, 0, 0, 0);
  HRGN part = CreateRectRgn(0, 0, 0, 0);
  for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    if (!IsWindowVisible(above)) continue;
    RECT frame;
    GetWindowRect(above, &frame);
    // A window without a region of its own answers ERROR and counts as its full rectangle. Either
    // shape is relative to the window's corner, so it is moved into the label's client: a frame at
    // 110 and an origin at 100 shift it by 10.
    if (GetWindowRgn(above, part) == ERROR)
      SetRectRgn(part, 0, 0, frame.right - frame.left, frame.bottom - frame.top);
    OffsetRgn(part, frame.left - origin.x, frame.top - origin.y);
    CombineRgn(covered, covered, part, RGN_OR);
  }
  DeleteObject(part);
  // The caller owns this region and must delete it.
  return covered;
}

}  // namespace

TPixelCount CountPixels(const RECT& screen) {
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  // Zero counts make LooksPainted false, since 0 is not less than 0, so an empty rectangle never
  // shows text.
  if (width <= 0 || height <= 0) return {0, 0};
  TPicture copy(width, height);
  copy.CopyScreen(screen.left, screen.top);
  TPixelCount count{copy.Pixels(), 0};
  const unsigned char* pixel = copy.Bits();
  // Dark means that the three colour bytes average less than 48: 40, 50 and 50 add up to 140,
  // which is below 144.
  for (int i = 0; i < count.total; ++i, pixel += 4)
    if (pixel[0] + pixel[1] + pixel[2] < 3 * 48) ++count.dark;
  return count;
}

bool ShowsAsStaticDraws(HWND label, std::string_view text) {
  RECT client;
  if (!GetClientRect(label, &client) || client.right <= 0 || client.bottom <= 0) return false;
  POINT origin{0, 0};
  ClientToScreen(label, &origin);
  TPicture shown(client.right, client.bottom);
  shown.CopyScreen(origin.x, origin.y);

  TPicture expected(client.right, client.bottom);
  HDC dc = expected.Dc();
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  HFONT font = CreateFormFont(ScreenDpi());
  HGDIOBJ previous = SelectObject(dc, font);
  const std::string copy(text);
  DrawTextA(dc, copy.c_str(), static_cast<int>(copy.size()), &client, DT_LEFT | DT_EXPANDTABS);
  SelectObject(dc, previous);
  DeleteObject(font);

  HRGN covered = CoveredAbove(label);
  const unsigned char* a = shown.Bits();
  const unsigned char* b = expected.Bits();
  bool same = true;
  // Both pictures have the same size, so a and b stay in step with x and y until the first
  // difference that is not covered ends both loops.
  for (int y = 0; y < client.bottom && same; ++y)
    for (int x = 0; x < client.right && same; ++x, a += 4, b += 4)
      // The fourth byte of a pixel is unused.
      same = std::memcmp(a, b, 3) == 0 || PtInRegion(covered, x, y);
  DeleteObject(covered);
  return same;
}

bool LooksPainted(const TPixelCount& pixels) {
  // Dark pixels must be fewer than half: of 1000 pixels, 499 dark ones pass and 500 do not.
  return pixels.dark * 2 < pixels.total;
}

bool ShowsText(const RECT& screen) {
  const TPixelCount pixels = CountPixels(screen);
  // A line of text darkens a few hundred pixels at least.
  return LooksPainted(pixels) && pixels.dark > 100;
}

}  // namespace e2e
