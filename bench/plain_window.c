/* The yardstick for velmo.exe's size, and for its CPU time under Wine: the same window as a C
 * programmer would write it straight on user32, with the same controls at the same places, with
 * their design captions, in the same font, and nothing behind them. The radio buttons and the
 * label in the box are children of the form, as in a dialog, and every control is a standard
 * one: a group box lets the pointer through to the form. The bevel, a control without a window
 * of its own in the original class library, is painted by the form. Labels take the room they
 * have rather than measuring their text. Its manifest (plain_window.manifest) asks for the
 * controls velmo.exe has, those of version 6 of the common controls, which draw and follow the
 * pointer otherwise than user32's own. Exit and the close box end it; Create Device does
 * nothing. The window is titled "Velmo Plain Window". */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

enum { ExitId = 100 };

/* Design pixels at 96 dpi, relative to the form's client area, in tab order. */
typedef struct {
  const char* className;
  const char* caption;
  DWORD style;
  DWORD exStyle;
  int left, top, width, height;
  int id;
} Control;

#define FRAME (BS_GROUPBOX | WS_GROUP)
#define PUSH (BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP)
#define LABEL (SS_LEFTNOWORDWRAP | WS_GROUP)
/* A radio group 81 high at the top of the form: its frame, then its two items in one column
 * inside it, the first starting the group for the arrow keys and taking Tab. */
/* clang-format off */
#define RADIO_GROUP(caption, left, width, first, second, firstId)                              \
  {"BUTTON", caption, FRAME, 0, left, 8, width, 81, 0},                                      \
  {"BUTTON", first, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, (left) + 8, 22,           \
   (width) - 10, 31, firstId},                                                               \
  {"BUTTON", second, BS_AUTORADIOBUTTON, 0, (left) + 8, 53, (width) - 10, 31, (firstId) + 1}
/* clang-format on */

static const Control controls[] = {
    RADIO_GROUP("Cooperative Level", 8, 113, "&Exclusive", "&Nonexclusive", 1),
    RADIO_GROUP("Data Style", 256, 97, "&Immediate", "B&uffered", 3),
    {"BUTTON", "Expected Behavior", FRAME, 0, 8, 96, 497, 313, 0},
    {"BUTTON", "&CreateDevice", PUSH, 0, 8, 440, 89, 25, 5},
    {"BUTTON", "E&xit", PUSH, 0, 432, 440, 75, 25, ExitId},
    RADIO_GROUP("Background", 128, 121, "&Foreground", "&Background", 6),
    {"STATIC", "Behavior", LABEL, 0, 16, 112, 481, 13, 0},
    {"STATIC", "Data :", LABEL, 0, 8, 416, 33, 13, 0},
    /* Inside the bevel's edge, where velmo draws the edge over it. */
    {"STATIC", "Device not created", LABEL, 0, 41, 417, 463, 13, 0},
    {"STATIC", "HelpTextLabel", LABEL, 0, 360, 8, 148, 13, 0},
};

static const RECT bevel = {40, 416, 40 + 465, 416 + 17};
static int dpi;

static const DWORD formStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
static const DWORD formExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == ExitId && HIWORD(wParam) == BN_CLICKED) DestroyWindow(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      RECT edge;
      HDC dc = BeginPaint(window, &paint);
      SetRect(&edge, MulDiv(bevel.left, dpi, 96), MulDiv(bevel.top, dpi, 96),
              MulDiv(bevel.right, dpi, 96), MulDiv(bevel.bottom, dpi, 96));
      DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  WNDCLASSEXA windowClass;
  HDC screen;
  HFONT font;
  RECT frame;
  HWND form;
  size_t k;
  MSG message;
  (void)previous;
  (void)commandLine;

  ZeroMemory(&windowClass, sizeof windowClass);
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
  windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "VelmoPlainWindow";
  if (!RegisterClassExA(&windowClass)) return 1;

  screen = GetDC(NULL);
  dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(NULL, screen);
  font = CreateFontA(MulDiv(-11, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");

  frame.left = 0;
  frame.top = 0;
  frame.right = MulDiv(516, dpi, 96);
  frame.bottom = MulDiv(472, dpi, 96);
  AdjustWindowRectEx(&frame, formStyle, FALSE, formExStyle);
  form = CreateWindowExA(formExStyle, windowClass.lpszClassName, "Velmo Plain Window", formStyle,
                         192, 114, frame.right - frame.left, frame.bottom - frame.top, NULL, NULL,
                         instance, NULL);
  if (!form) return 1;
  for (k = 0; k < sizeof controls / sizeof controls[0]; ++k) {
    const Control* c = &controls[k];
    HWND child = CreateWindowExA(
        c->exStyle, c->className, c->caption, WS_CHILD | WS_VISIBLE | c->style,
        MulDiv(c->left, dpi, 96), MulDiv(c->top, dpi, 96), MulDiv(c->width, dpi, 96),
        MulDiv(c->height, dpi, 96), form, (HMENU)(INT_PTR)c->id, instance, NULL);
    SendMessageA(child, WM_SETFONT, (WPARAM)font, FALSE);
  }
  /* The first item of each group, as velmo selects them at start. */
  CheckRadioButton(form, 1, 2, 1);
  CheckRadioButton(form, 3, 4, 3);
  CheckRadioButton(form, 6, 7, 6);
  ShowWindow(form, show);
  UpdateWindow(form);

  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    if (IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (font) DeleteObject(font);
  return (int)message.wParam;
}
