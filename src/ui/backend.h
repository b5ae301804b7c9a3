// What a platform backend provides. Exactly one backend is linked into each program.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/message.h"

namespace ui {

class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  virtual void CaptionChanged() = 0;
  virtual void EnabledChanged() = 0;
  virtual void ItemIndexChanged() = 0;
  virtual void Focus() = 0;
};

class TFormPeer {
 public:
  virtual ~TFormPeer() = default;
  virtual void* Handle() const = 0;
  // Called once every control has its peer, before the form's OnCreate.
  virtual void ControlsCreated() = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
  virtual void SetTimer(unsigned id, unsigned milliseconds) = 0;
  virtual void KillTimer(unsigned id) = 0;
  virtual void ShowMessageBox(std::string_view text, std::string_view caption,
                              TMessageIcon icon) = 0;
};

namespace backend {

void InitializeApplication();
bool ReportStartupProblem(std::string_view text);
void ReportProblem(std::string_view text);
void ShowAnswer(std::string_view text);
// To the standard error stream, if the program has one.
void WriteError(std::string_view text);
// Milliseconds on a clock that never goes back, from an origin of the platform's.
std::uint64_t SteadyMilliseconds();
std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form);
std::unique_ptr<TControlPeer> CreateControlPeer(TControl& control, TForm& form);
// Returns once the main form's window has been destroyed.
int RunMessageLoop(TForm& mainForm);

}  // namespace backend
}  // namespace ui
