/*
 * Joins the kept files to the text they hold, and turns what went wrong into one line of message.
 * An absent file gives the defaults, or a score of 0, without a message; a file that cannot be
 * used gives a message as well. Text that was read but not understood marks the file damaged, and
 * that mark lives in the store, so the Save that follows must go through the same store for the
 * old file to be kept.
 */
#include "settings/settings_store.h"

#include <cstdlib>
#include <vector>

#include "settings/settings_text.h"

namespace {

constexpr char HIGH_SCORE_NAME[] = "high_score";

std::string file_line(const char* what, const std::string& path, const std::string& problem) {
  return std::string(what) + " " + path + " " + problem;
}

// The first problem, how many more there are, and what the game does.
std::string problems_line(const std::string& path, const std::vector<std::string>& problems) {
  // front() needs at least one problem, which both calls in Load see to. Three problems give the
  // first one and "(and 2 more)".
  std::string line = file_line("settings file", path, problems.front());
  if (problems.size() > 1) line += " (and " + std::to_string(problems.size() - 1) + " more)";
  return line + "; the defaults stand for what could not be read, and the file is left as it " +
         "is until a setting changes";
}

// The text of the high score's file, as the game writes it:
// "high_score = N" and a line end, N from 0 up.
bool parse_high_score(const std::string& text, int32_t& high_score) {
  const std::string prefix = std::string(HIGH_SCORE_NAME) + " = ";
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  std::string digits = text.substr(prefix.size());
  if (!digits.empty() && digits.back() == '\n') digits.pop_back();
  // At most nine digits, so the largest value, 999999999, fits in int32_t. One line end is already
  // off, so "high_score = 4200" gives 4200 with or without it, while a sign or a further blank is
  // refused.
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return false;
  high_score = static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
  return true;
}

}  // namespace

PlayerSettings SettingsStore::Load(std::string& line) {
  line.clear();
  PlayerSettings settings;
  std::string text;
  std::string reason;
  switch (file.ReadText(text, reason)) {
    case KeptFile::ABSENT:
      return settings;
    case KeptFile::UNREADABLE:
      line = problems_line(file.Path(), {reason});
      return settings;
    case KeptFile::READ:
      break;
  }
  std::vector<std::string> problems;
  // settings goes in holding the defaults, so what the text does not give keeps them.
  ParseSettingsText(text, settings, problems);
  if (!problems.empty()) {
    file.MarkDamaged();
    line = problems_line(file.Path(), problems);
  }
  return settings;
}

bool SettingsStore::Save(const PlayerSettings& settings, std::string& line) {
  std::string reason;
  // line is set on failure only; after a success it still holds what the caller had in it.
  if (file.Write(FormatSettingsText(settings), reason)) return true;
  line = file_line("settings file", file.Path(), "not saved: " + reason);
  return false;
}

int32_t HighScoreStore::Load(std::string& line) {
  line.clear();
  std::string text;
  std::string reason;
  int32_t high_score = 0;
  const KeptFile::ReadResult read = file.ReadText(text, reason);
  if (read == KeptFile::ABSENT) return 0;
  if (read == KeptFile::READ && parse_high_score(text, high_score)) return high_score;
  // For an unreadable file ReadText has already set the mark and the reason; text of the wrong
  // form needs both here.
  if (read == KeptFile::READ) {
    reason = "does not hold a high score";
    file.MarkDamaged();
  }
  line = file_line("high score file", file.Path(), reason + "; the high score starts at 0");
  return 0;
}

bool HighScoreStore::Save(int32_t high_score, std::string& line) {
  std::string reason;
  const std::string text = std::string(HIGH_SCORE_NAME) + " = " + std::to_string(high_score) + "\n";
  if (file.Write(text, reason)) return true;
  line = file_line("high score file", file.Path(), "not saved: " + reason);
  return false;
}
