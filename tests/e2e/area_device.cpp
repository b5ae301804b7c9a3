// Opening and releasing the mouse with every combination of settings, and what the window shows
// for each.
#include <string>

#include "data_line_recorder.h"
#include "data_line_text.h"
#include "device_steps.h"
#include "message_box.h"
#include "session.h"
#include "settings_checks.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

// TryRefused hands this to CheckMouseBox as the expected text of the message box, with the \r\n
// breaks as part of it.
constexpr char kRefusal[] =
    "SetCooperativeLevel() returned DIERR_UNSUPPORTED.\r\nFor security reasons, background "
    "exclusive mouse\r\naccess is not allowed.";

// One round of opening and releasing. The settings are listed as exclusive, foreground, immediate,
// so {false, true, false} asks for a nonexclusive foreground device with buffered data.
struct TOpening {
  TSettings settings;
  TPress create;
  TPress release;
};

// Run in this order: the top-right label must stay untouched until the first exclusive device.
constexpr TOpening kNonexclusive[] = {
    {{false, true, true}, TPress::Click, TPress::Click},
    {{false, true, false}, TPress::Keyboard, TPress::Keyboard},
    {{false, false, true}, TPress::Click, TPress::Keyboard},
    {{false, false, false}, TPress::Keyboard, TPress::Click},
};

// Background exclusive access, which DirectInput refuses.
struct TRefusal {
  TSettings settings;
  TPress create;
};

// These run between the two tables of openings. TryRefused never goes through Open, so the
// expected label text is still the initial one, and each refusal also checks that asking for
// exclusive access in vain leaves the label alone.
constexpr TRefusal kRefused[] = {
    {{true, false, true}, TPress::Click},
    {{true, false, false}, TPress::Keyboard},
};

// An exclusive device keeps mouse messages from every window: only Enter releases it.
constexpr TOpening kExclusive[] = {
    {{true, true, true}, TPress::Click, TPress::Keyboard},
    {{true, true, false}, TPress::Keyboard, TPress::Keyboard},
};

class TDeviceRun {
 public:
  TDeviceRun(TSession& session, TVelmo& velmo)
      : session_(session), velmo_(velmo), form_(velmo.Window()), recorder_(velmo, session.report) {}

  void OpenAndRelease(const TOpening& opening) {
    const TSettings& settings = opening.settings;
    ChooseSettings(session_, form_, settings);
    Open(settings, opening.create, "creating it " + settings.Name());
    Release(opening.release, "releasing it " + settings.Name());
    CheckSettingsShown(session_.report, form_, settings, "releasing the device");
  }

  void TryRefused(const TRefusal& refusal) {
    const std::string what = "creating it " + refusal.settings.Name();
    ChooseSettings(session_, form_, refusal.settings);
    PressDeviceButton(session_, velmo_, refusal.create);
    const auto box = WaitForMessageBox(form_);
    if (!session_.report.Check(box.has_value(), "a message box comes up after " + what)) return;
    CheckMouseBox(session_.report, *box, kRefusal, false, "after " + what);
    if (!session_.report.Check(PressOk(session_, *box), "OK closes the box after " + what)) return;
    CheckNoDevice(session_.report, form_, "OK on the refusal");
    CheckHelpText("the refusal");
    CheckSettingsShown(session_.report, form_, refusal.settings, "the refusal");
  }

  void Open(const TSettings& settings, TPress press, const std::string& what) {
    // Restarting before the press makes the prompt the first recorded text; CheckDataLineCleared
    // relies on finding it at shown[0].
    recorder_.Restart();
    PressDeviceButton(session_, velmo_, press);
    // Set ahead of the check that may return early, and never set back: the hint is expected to
    // stay after a release and through later nonexclusive devices.
    if (settings.exclusive) help_ = kReleaseHint;
    if (!CheckDeviceOpen(session_.report, velmo_, what)) return;
    CheckHelpText(what);
    CheckDataLineCleared(settings, what);
  }

  void Release(TPress press, const std::string& what) {
    PressDeviceButton(session_, velmo_, press);
    CheckNoDevice(session_.report, form_, what);
    CheckHelpText(what);
  }

 private:
  void CheckHelpText(const std::string& after) {
    session_.report.Equal(help_, TextOf(ControlOf(form_, kHelpTextLabel)),
                          "top-right label after " + after);
  }

  // The prompt goes at once; the first reading comes with the first tick.
  void CheckDataLineCleared(const TSettings& settings, const std::string& after) {
    // The wait's result is ignored on purpose: on a timeout, shown keeps the last texts seen and
    // the checks below report which one is missing.
    std::vector<std::string> shown;
    WaitUntil([&] {
      shown = recorder_.Shown();
      // Immediate data needs three texts: the prompt, the empty line and a reading. Buffered data
      // stops at two, because without an event no further line need come.
      return shown.size() >= (settings.immediate ? 3u : 2u);
    });
    // Guards the reads of shown[0] and shown[1] below.
    if (!session_.report.Check(shown.size() >= 2, "the data line changes after " + after)) return;
    session_.report.Equal(kNoDevicePrompt, shown[0], "data line before " + after);
    if (!session_.report.Equal("", shown[1], "the data line's first text after " + after)) return;
    if (settings.immediate)
      session_.report.Check(shown.size() >= 3 && ParseImmediateLine(shown[2]).has_value(),
                            "an immediate reading follows the empty line after " + after +
                                (shown.size() >= 3 ? ": " + Quoted(shown[2]) : ""));
  }

  TSession& session_;
  TVelmo& velmo_;
  HWND form_;
  // Must stay declared after form_: members are initialised in this order, and the recorder's
  // control is looked up through form_.
  TDataLineRecorder recorder_;
  // The text the label holds until the first exclusive device is opened.
  std::string help_ = "HelpTextLabel";
};

}  // namespace

void RunDeviceArea(TSession& session) {
  {
    TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
    TDeviceRun run(session, velmo);
    for (const TOpening& opening : kNonexclusive) run.OpenAndRelease(opening);
    for (const TRefusal& refusal : kRefused) run.TryRefused(refusal);
    for (const TOpening& opening : kExclusive) run.OpenAndRelease(opening);
    // Creating again after a release works; the hint stays from the exclusive devices above.
    const TSettings nonexclusive{false, true, true};
    ChooseSettings(session, velmo.Window(), nonexclusive);
    run.Open(nonexclusive, TPress::Click, "creating a nonexclusive device after exclusive ones");
    run.Release(TPress::Click, "releasing it");
    run.Open(nonexclusive, TPress::Keyboard, "creating it again");
    session.input.Click(CloseBoxOf(velmo.Window()));
    CheckQuietExit(session.report, velmo, "a click on the close box with a device open");
  }
  TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
  TDeviceRun run(session, velmo);
  run.Open({true, true, true}, TPress::Keyboard, "creating an exclusive device at start-up");
  // The mouse is the device's: Exit is pressed from the keyboard.
  session.input.Key("alt+x");
  CheckQuietExit(session.report, velmo, "Alt+X with an exclusive device open");
}

}  // namespace e2e
