#include "headless_ui.h"

#include <chrono>
#include <cstdio>

#include "ui/backend.h"

namespace headless {
namespace {

class FormPeer final : public ui::TFormPeer {
 public:
  explicit FormPeer(ui::TForm& form) : form_(form) {}

  // The peer's own address serves as a handle that is not null and differs between living forms.
  void* Handle() const override { return const_cast<FormPeer*>(this); }
  void ControlsCreated() override {}
  void Show() override {}
  // Synchronous here: there is no message queue to post the close to.
  void Close() override { form_.WindowDestroyed(); }
  void SetTimer(unsigned id, unsigned milliseconds) override {
    // Setting a running timer again replaces its period, so there is one entry for each id.
    record.RunningTimers[id] = milliseconds;
  }
  void KillTimer(unsigned id) override { record.RunningTimers.erase(id); }
  void ShowMessageBox(std::string_view text, std::string_view caption,
                      ui::TMessageIcon icon) override {
    // The box is recorded before the hook runs, so the hook can already find it as the last entry.
    record.MessageBoxes.push_back({std::string(text), std::string(caption), icon});
    if (record.WhileMessageBoxUp) record.WhileMessageBoxUp();
  }

  FormRecord record;

 private:
  ui::TForm& form_;
};

class ControlPeer final : public ui::TControlPeer {
 public:
  ControlPeer(ui::TControl& control, FormPeer& form) : control_(control), form_(form) {}

  void CaptionChanged() override { ++form_.record.CaptionWrites; }
  void EnabledChanged() override {}
  void ItemIndexChanged() override {}
  void Focus() override { form_.record.Focused = &control_; }

 private:
  ui::TControl& control_;
  FormPeer& form_;
};

}  // namespace

FormRecord& RecordOf(const ui::TForm& form) {
  // The cast holds because CreateFormPeer below makes the form peers of this backend.
  return static_cast<FormPeer&>(form.Peer()).record;
}

}  // namespace headless

namespace ui::backend {

void InitializeApplication() {}

// Only differences between two results mean anything, as the steady clock has no fixed starting
// point.
std::uint64_t SteadyMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Nobody to tell: a test that starts the program this way wants it to stop.
bool ReportStartupProblem(std::string_view) {
  return false;
}

void ReportProblem(std::string_view) {}

void ShowAnswer(std::string_view) {}

void WriteError(std::string_view text) {
  // Written by length, since a string_view need not end in a null character.
  std::fwrite(text.data(), 1, text.size(), stderr);
}

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) {
  return std::make_unique<headless::FormPeer>(form);
}

std::unique_ptr<TControlPeer> CreateControlPeer(TControl& control, TForm& form) {
  return std::make_unique<headless::ControlPeer>(control,
                                                 static_cast<headless::FormPeer&>(form.Peer()));
}

int RunMessageLoop(TForm&) {
  return 0;
}

}  // namespace ui::backend
