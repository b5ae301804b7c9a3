// The command line and the log under the conditions a user may give them: paths outside the ANSI
// code page, standard output redirected to a file, none at all or one nobody reads, a disk that
// is full, and --log twice.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "data_line_text.h"
#include "message_box.h"
#include "session.h"
#include "velmo_process.h"
#include "wait.h"
#include "window_query.h"
#include "x_input.h"

namespace e2e {
namespace {

// A handle the program may inherit as its standard output.
struct THandle {
  HANDLE handle = nullptr;
  THandle() = default;
  explicit THandle(HANDLE h) : handle(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() { Close(); }
  void Close() {
    if (handle) CloseHandle(handle);
    handle = nullptr;
  }
};

// The program started with a command line of its own, in Unicode, and with the standard output
// given or none at all.
class TStarted {
 public:
  TStarted(TSession& session, const std::wstring& arguments, HANDLE output)
      : process_(L"\"" + Wide(session.velmoPath) + L"\" " + arguments, output, session.report) {}

  std::optional<TMessageBoxView> Box() const { return UnownedMessageBoxOf(process_.Id()); }
  std::optional<TMessageBoxView> WaitForBox() const {
    std::optional<TMessageBoxView> box;
    // The box is shown before its parts are all in place.
    WaitUntil([&] { return (box = Box()) && !box->buttons.empty(); });
    return box;
  }
  HWND Form() const { return MainWindowOf(process_.Id()); }
  HWND WaitForForm() const {
    HWND form = nullptr;
    WaitUntil([&] { return (form = Form()) != nullptr; });
    return form;
  }
  std::optional<DWORD> WaitForExit() const { return process_.WaitForExit(); }

 private:
  TProcess process_;
};

std::optional<std::string> ReadFileAt(const std::wstring& path) {
  THandle file(CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr));
  if (!file.handle) return std::nullopt;
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
  return text;
}

void WriteFileAt(const std::wstring& path, std::string_view text) {
  THandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  if (!file.handle ||
      !WriteFile(file.handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
    throw TAbort("cannot write a file for the run");
}

HANDLE Inheritable(HANDLE handle) {
  if (handle && handle != INVALID_HANDLE_VALUE)
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

// A new, empty file the program can be given as its standard output, which the driver reads
// while the program writes.
HANDLE OutputFileAt(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw TAbort("cannot make a file for the standard output");
  return Inheritable(file);
}

// The first line of a log as it must start: the time, "data", the prompt and LF alone.
void CheckFirstLine(TReport& report, const std::string& text, const std::string& context) {
  const std::string tail = std::string(" data ") + kNoDevicePrompt + "\n";
  const std::size_t end = text.find('\n');
  const std::string line = end == std::string::npos ? text : text.substr(0, end + 1);
  const std::size_t digits = line.find_first_not_of("0123456789");
  report.Check(digits > 0 && digits != std::string::npos && line.substr(digits) == tail,
               context + ": the first line is the time and the prompt, ending in LF alone, not " +
                   Quoted(line));
}

// Waits for the first whole line the log gives.
std::string WaitForLine(const std::wstring& path) {
  std::string text;
  WaitUntil([&] {
    text = ReadFileAt(path).value_or("");
    return text.find('\n') != std::string::npos;
  });
  return text;
}

void CheckNamesOutsideTheCodePage(TSession& session) {
  TReport& report = session.report;
  const std::wstring folder = Wide(WindowsPathOf(session.unixWorkDir)) + L"\\";
  // What the ANSI code page would make of the names, which must stay as they were.
  const std::wstring lookalike = folder + L"log.log";
  WriteFileAt(lookalike, "an earlier record\n");
  const std::string_view names[] = {"\xc5\x82og.log", "\xce\xa9mega.log",
                                    "\xd0\xb6\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb.log"};
  for (const std::string_view name : names) {
    const std::string context = "--log " + std::string(name);
    const std::wstring path = folder + Wide(name);
    TStarted velmo(session, L"--log \"" + path + L"\"", nullptr);
    if (!report.Check(velmo.WaitForForm() != nullptr, context + ": the window shows")) {
      if (const auto box = velmo.Box()) report.Note("a box is up: " + Quoted(box->text));
      continue;
    }
    const std::string text = WaitForLine(path);
    report.Check(!text.empty(), context + ": the log is the file of that name");
    if (!text.empty()) CheckFirstLine(report, text, context);
  }
  report.Equal("an earlier record\n", ReadFileAt(lookalike).value_or("(gone)"),
               "log.log after logs to names it resembles");
  report.Check(GetFileAttributesW((folder + L"Omega.log").c_str()) == INVALID_FILE_ATTRIBUTES,
               "no Omega.log made for \xce\xa9mega.log");
}

void CheckStandardOutputToAFile(TSession& session) {
  TReport& report = session.report;
  const std::wstring path = Wide(WindowsPathOf(session.unixWorkDir)) + L"\\record.txt";
  THandle record(OutputFileAt(path));
  TStarted velmo(session, L"--log -", record.handle);
  record.Close();
  report.Check(velmo.WaitForForm() != nullptr, "--log - > record.txt: the window shows");
  CheckFirstLine(report, WaitForLine(path), "--log - > record.txt");
}

// What --help and --version answer: how it starts and ends.
struct TAnswer {
  std::string_view argument;
  std::string_view first;
  std::string_view last;
};
constexpr TAnswer kAnswers[] = {
    {"--help", "usage: velmo [--log FILE]\n", "  --version   print the version and exit\n"},
    {"--version", "velmo ", "\n"},
};

// What --help and --version print reaches a file whole, byte for byte as the program has it:
// each line ends in LF alone, as the log's lines do.
void CheckAnswersToAFile(TSession& session) {
  TReport& report = session.report;
  for (const TAnswer& answer : kAnswers) {
    const std::string context = "velmo " + std::string(answer.argument) + " > answer.txt";
    const std::wstring path = Wide(WindowsPathOf(session.unixWorkDir)) + L"\\answer.txt";
    THandle answerFile(OutputFileAt(path));
    TStarted velmo(session, Wide(answer.argument), answerFile.handle);
    answerFile.Close();
    report.Check(velmo.WaitForExit() == 0u, context + ": the program ends with code 0");
    const std::string text = ReadFileAt(path).value_or("");
    report.Check(text.starts_with(answer.first) && text.ends_with(answer.last) &&
                     text.find('\r') == std::string::npos,
                 context + ": the whole answer, in LF-ended lines, not " + Quoted(text));
  }
}

// Started from a command prompt, a program of the GUI subsystem has no standard handles: the
// answer is then in a box, without the last line break, and the program ends once it is read.
void CheckAnswersWithNoOutput(TSession& session) {
  TReport& report = session.report;
  for (const TAnswer& answer : kAnswers) {
    const std::string context =
        "velmo " + std::string(answer.argument) + " with no standard handles";
    TStarted velmo(session, Wide(answer.argument), nullptr);
    const std::optional<TMessageBoxView> box = velmo.WaitForBox();
    if (!report.Check(box.has_value(), context + ": a box gives the answer")) continue;
    std::string last(answer.last);
    last.pop_back();
    report.Check(
        box->caption == "Velmo" && box->text.starts_with(answer.first) && box->text.ends_with(last),
        context + ": the box is captioned Velmo and holds the whole answer, not " +
            Quoted(box->caption) + ": " + Quoted(box->text));
    report.Check(PressOk(session, *box), context + ": the box goes with OK");
    report.Check(velmo.WaitForExit() == 0u, context + ": the program then ends with code 0");
  }
}

// A box before or while the window shows, which says `said`; answered, the program goes on.
void CheckBoxAndGoingOn(TSession& session, const TStarted& velmo, std::string_view said,
                        const std::string& context) {
  TReport& report = session.report;
  const std::optional<TMessageBoxView> box = velmo.WaitForBox();
  if (!report.Check(box.has_value(), context + ": a box tells of it")) return;
  report.Check(box->text.find(said) != std::string::npos,
               context + ": the box says " + Quoted(said) + ", not " + Quoted(box->text));
  report.Check(PressOk(session, *box), context + ": the box goes with OK");
  report.Check(velmo.WaitForForm() != nullptr, context + ": the window then shows");
  report.Check(!velmo.Box(), context + ": no second box");
}

void CheckLogsThatCannotBeWritten(TSession& session) {
  {
    TStarted velmo(session, L"--log -", nullptr);
    CheckBoxAndGoingOn(session, velmo, "standard output", "--log - with no standard output");
  }
  {
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) throw TAbort("cannot make a pipe");
    THandle reader(readEnd), writer(Inheritable(writeEnd));
    // Nobody reads: as a reader that has gone leaves the pipe.
    reader.Close();
    TStarted velmo(session, L"--log -", writer.handle);
    writer.Close();
    CheckBoxAndGoingOn(session, velmo, "cannot write the log to standard output",
                       "--log - into a pipe nobody reads");
  }
  {
    // Wine's drive Z: is the host's root, where writes to /dev/full find the disk full.
    TStarted velmo(session, L"--log Z:\\dev\\full", nullptr);
    CheckBoxAndGoingOn(session, velmo, "cannot write the log file \"Z:\\dev\\full\"",
                       "--log on a full disk");
  }
}

void CheckSecondLog(TSession& session) {
  TReport& report = session.report;
  const std::wstring folder = Wide(WindowsPathOf(session.unixWorkDir)) + L"\\";
  TStarted velmo(session, L"--log \"" + folder + L"first.log\" --log \"" + folder + L"second.log\"",
                 nullptr);
  const std::optional<TMessageBoxView> box = velmo.WaitForBox();
  if (!report.Check(box.has_value(), "--log twice: a box tells of it")) return;
  report.Check(box->text.find("--log is given more than once") != std::string::npos &&
                   box->text.find("usage: velmo") != std::string::npos,
               "--log twice: the box gives the problem and the usage, not " + Quoted(box->text));
  PressOk(session, *box);
  const std::optional<DWORD> code = velmo.WaitForExit();
  report.Check(code == 2u, "--log twice: the program then ends with code 2");
  report.Check(!velmo.Form(), "--log twice: no window shown");
}

}  // namespace

void RunCommandLineArea(TSession& session) {
  CheckNamesOutsideTheCodePage(session);
  CheckStandardOutputToAFile(session);
  CheckAnswersToAFile(session);
  CheckAnswersWithNoOutput(session);
  CheckLogsThatCannotBeWritten(session);
  CheckSecondLog(session);
}

}  // namespace e2e
