/*
 * Turns the program's two text outputs back into values: log lines through ParseLogLine, the
 * controls property through ParseControls. Both cut the text at its separators first and undo
 * escapes last, so an escaped tab or line break inside a caption never splits a field. Parsing is
 * strict: one bad number, flag or escape makes the whole result empty instead of partly filled.
 */
#include "program_log.h"

#include <charconv>

namespace linux_e2e {
namespace {

// Keeps empty parts, so field counts stay exact: "a,,b" gives three parts and empty text gives
// one. The parts are views into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text: "12x", " 12" and a value too large for T all give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> Flag(std::string_view text) {
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\') {
      plain += text[k];
      continue;
    }
    // A backslash as the last character has nothing to escape.
    if (++k == text.size()) return std::nullopt;
    switch (text[k]) {
      case 'r':
        plain += '\r';
        break;
      case 'n':
        plain += '\n';
        break;
      case 't':
        plain += '\t';
        break;
      case '\\':
        plain += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return plain;
}

std::optional<TLogLine> ParseLogLine(std::string_view line) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const auto ms = Number<long long>(line.substr(0, first));
  const std::size_t second = line.find(' ', first + 1);
  if (!ms || second == std::string_view::npos) return std::nullopt;
  // For "15 data a b" the spaces found are at 2 and 7, so the kind is "data" and the text keeps
  // its own space, "a b".
  const std::string_view kind = line.substr(first + 1, second - first - 1);
  const auto text = Unescaped(line.substr(second + 1));
  if ((kind != "data" && kind != "box") || !text) return std::nullopt;
  return TLogLine{*ms, std::string(kind), *text};
}

std::optional<std::vector<TControlState>> ParseControls(std::string_view text) {
  // Content cut short of its final LF is refused. Dropping that LF keeps Split from adding an
  // empty last line, which would fail the field count.
  if (text.empty() || text.back() != '\n') return std::nullopt;
  text.remove_suffix(1);
  std::vector<TControlState> controls;
  for (const std::string_view line : Split(text, '\n')) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 6) return std::nullopt;
    const std::vector<std::string_view> box = Split(fields[1], ',');
    if (box.size() != 4) return std::nullopt;
    const auto x = Number<int>(box[0]), y = Number<int>(box[1]), w = Number<int>(box[2]),
               h = Number<int>(box[3]);
    const auto enabled = Flag(fields[2]), focus = Flag(fields[3]);
    const auto itemIndex = Number<int>(fields[4]);
    const auto caption = Unescaped(fields[5]);
    if (!x || !y || !w || !h || !enabled || !focus || !itemIndex || !caption) return std::nullopt;
    controls.push_back(
        {std::string(fields[0]), *x, *y, *w, *h, *enabled, *focus, *itemIndex, *caption});
  }
  return controls;
}

}  // namespace linux_e2e
