// A DInput8.dll planted beside the program is never loaded: the program takes the system's
// copy and opens the mouse with it. The fallback for systems whose loader lacks the
// system-folder flag is proven through a probe that forces it.
#include <windows.h>

#include <optional>
#include <string>

#include "data_line_text.h"
#include "device_steps.h"
#include "dinput/win32/system_library.h"
#include "message_box.h"
#include "planted_dll.h"
#include "session.h"
#include "system_dll_probe.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "wait.h"
#include "window_query.h"
#include "x_input.h"

namespace e2e {
namespace {

std::string FolderOfThisDriver() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) throw TAbort("cannot tell where the driver is");
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\'));
}

std::string FileNameOf(const std::string& path) {
  return path.substr(path.find_last_of('\\') + 1);
}

// A folder of its own holding a copy of the program, the planted DLL and the probe.
struct TPlantedFolder {
  std::string path;
  std::string velmo;
  std::string probe;
  std::string mark;
};

TPlantedFolder MakePlantedFolder(const TSession& session) {
  const std::string driverFolder = FolderOfThisDriver();
  TPlantedFolder folder;
  folder.path = WindowsPathOf(session.unixWorkDir + "/planted");
  folder.velmo = folder.path + "\\" + FileNameOf(session.velmoPath);
  folder.probe = folder.path + "\\system_dll_probe.exe";
  folder.mark = folder.path + "\\" + kPlantedDllMark;
  const auto copy = [](const std::string& from, const std::string& to) {
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE))
      throw TAbort("cannot copy " + from + " to " + to + ": error " +
                   std::to_string(GetLastError()));
  };
  if (!CreateDirectoryA(folder.path.c_str(), nullptr))
    throw TAbort("cannot make " + folder.path + ": error " + std::to_string(GetLastError()));
  copy(session.velmoPath, folder.velmo);
  copy(driverFolder + "\\planted\\DInput8.dll", folder.path + "\\DInput8.dll");
  copy(driverFolder + "\\system_dll_probe.exe", folder.probe);
  return folder;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The probe's exit code, or nothing if it could not be run or did not end in time.
std::optional<DWORD> RunProbe(const TPlantedFolder& folder, const std::string& how) {
  std::string commandLine = "\"" + folder.probe + "\" " + how;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Started in the planted folder too, so that the current folder is no way out either.
  if (!CreateProcessA(folder.probe.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, folder.path.c_str(), &startup, &process))
    return std::nullopt;
  std::optional<DWORD> code;
  const bool ended =
      WaitUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; });
  DWORD exitCode = 0;
  if (ended && GetExitCodeProcess(process.hProcess, &exitCode)) code = exitCode;
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

std::string Outcome(const std::optional<DWORD>& code) {
  if (!code) return "did not run or end";
  switch (*code) {
    case kProbeSystemCopy:
      return "loaded the system's copy, which created an IDirectInput8";
    case kProbeNotLoaded:
      return "loaded no DInput8.dll";
    case kProbeNotSystemCopy:
      return "loaded a DInput8.dll from outside the system folder";
    case kProbeCreateFailed:
      return "loaded the system's copy, but DirectInput8Create failed";
    case kPlantedDllExitCode:
      return "loaded the planted DInput8.dll";
    default:
      return "ended with code " + std::to_string(*code);
  }
}

void CheckProbe(TSession& session, const TPlantedFolder& folder, const std::string& how,
                DWORD expected) {
  const std::optional<DWORD> code = RunProbe(folder, how);
  session.report.Check(code == expected, "the probe loading DInput8.dll by \"" + how + "\" " +
                                             Outcome(expected) + "; it " + Outcome(code));
  DeleteFileA(folder.mark.c_str());
}

// The copy beside the planted DLL starts, opens the mouse and reads it.
void RunPlantedCopy(TSession& session, const TPlantedFolder& folder) {
  TVelmo velmo(folder.velmo, session.report);
  const HWND form = velmo.Window();
  const TSettings nonexclusive{false, true, true};
  ChooseSettings(session, form, nonexclusive);
  PressDeviceButton(session, velmo, TPress::Keyboard);
  if (!CheckDeviceOpen(session.report, velmo, "creating it beside a planted DInput8.dll")) return;
  const HWND dataText = ControlOf(form, kDataText);
  session.report.Check(
      WaitUntil([&] { return ParseImmediateLine(TextOf(dataText)).has_value(); }),
      "the device beside a planted DInput8.dll reads the mouse: " + Quoted(TextOf(dataText)));
  PressDeviceButton(session, velmo, TPress::Keyboard);
  CheckNoDevice(session.report, form, "releasing it");
  session.input.Click(CloseBoxOf(form));
  CheckQuietExit(session.report, velmo, "closing it");
}

}  // namespace

void RunPlantedDllArea(TSession& session) {
  const TPlantedFolder folder = MakePlantedFolder(session);
  // Without this the rest would prove nothing: a plain load does find the planted copy.
  CheckProbe(session, folder, "plain", kPlantedDllExitCode);
  session.report.Note(dinput::SystemSearchOfThisLoader() == dinput::SystemSearch::LoaderFlag
                          ? "this loader knows LOAD_LIBRARY_SEARCH_SYSTEM32: the program uses it"
                          : "this loader lacks LOAD_LIBRARY_SEARCH_SYSTEM32: the program loads "
                            "by full path");
  CheckProbe(session, folder, "product", kProbeSystemCopy);
  CheckProbe(session, folder, "flag", kProbeSystemCopy);
  CheckProbe(session, folder, "full-path", kProbeSystemCopy);

  const auto checkNotLoaded = [&] {
    session.report.Check(!Exists(folder.mark), "the program did not load the planted DInput8.dll");
  };
  try {
    RunPlantedCopy(session, folder);
  } catch (const TAbort&) {
    checkNotLoaded();
    throw;
  }
  checkNotLoaded();
}

}  // namespace e2e
