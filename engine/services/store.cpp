/*
 * Keeps named booleans in memory and saves them as key=value lines only on flush() or preload().
 * With a path, reopening reads the file; without one, saved_ plays the part of the file, so either
 * way reset() loses writes that were not flushed. A damaged file is moved aside; one that cannot
 * be opened, or is damaged and cannot be moved, clears writable_, which stops later writes from
 * replacing it. Log entries record requests, not their success.
 */
#include "engine/services/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/services/platform.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

bool key_fits(std::string_view key) {
  // These characters separate keys, values and lines in the file, so a key holding one could not
  // be read back.
  return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos;
}

// Strict on purpose: anything our own writer would not produce means the file is damaged.
bool parse(const std::string& text, std::map<std::string, bool, std::less<>>& out) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline is accepted: for "a=true" end becomes 6 and start 7, which
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (!key_fits(key) || (value != "true" && value != "false")) return false;
    // A repeated key counts as damage, since the writer takes its lines from a map with unique
    // keys.
    if (!out.emplace(std::string(key), value == "true").second) return false;
  }
  return true;
}

// The rename changes a directory entry, so the directory needs its own fsync to make the change
// last through a power cut. A failure here goes unreported; the new file is already in place.
void sync_directory(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Store& Store::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Store& store = *new Store();
  return store;
}

bool Store::get_bool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Store::set_bool(std::string_view key, bool value) {
  if (!key_fits(key)) {
    log_debug("store: key \"%.*s\" cannot be stored; ignored", int(key.size()), key.data());
    return;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  log_.push_back({StoreEntry::Kind::write, service_now(), std::string(key), value, next_record_number()});
}

void Store::flush() {
  log_.push_back({StoreEntry::Kind::flush, service_now(), {}, false, next_record_number()});
  if (path_.empty()) {
    saved_ = values_;
    return;
  }
  if (!writable_) {
    log_text("store: " + path_ + " is not written (its old contents could not be moved aside)");
    return;
  }
  write_file(values_);
}

bool Store::write_file(const Values& values) const {
  std::string text;
  for (const auto& [key, value] : values) text += key + (value ? "=true\n" : "=false\n");
  // Writing beside the target and renaming over it means path_ holds either the whole old text or
  // the whole new one; a direct write cut short would leave a damaged file.
  std::string temp = path_ + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    log_text("store: cannot write " + temp + "; the old file is kept");
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The call stands left of ok in these lines so that it runs even after an earlier failure; the
  // file is thus closed in either case.
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    log_text("store: writing " + path_ + " failed; the old file is kept");
    return false;
  }
  sync_directory(path_);
  return true;
}

void Store::read_file() {
  values_.clear();
  writable_ = true;
  std::error_code error;
  if (!fs::exists(path_, error)) return;
  std::ifstream in;
  if (fs::is_regular_file(path_, error)) in.open(path_, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    log_text("store: cannot read " + path_ + "; starting empty and leaving it untouched");
    writable_ = false;
    return;
  }
  // parse() may leave entries behind when it fails, so it fills a local map and values_ stays
  // empty for a corrupt file.
  Values read;
  if (parse(text.str(), read)) {
    values_ = std::move(read);
    return;
  }
  for (int n = 1;; ++n) {
    std::string aside = path_ + ".corrupt-" + std::to_string(n);
    // Takes the first free number: with .corrupt-1 present the file becomes .corrupt-2 and the
    // earlier copy survives.
    if (fs::exists(aside, error)) continue;
    fs::rename(path_, aside, error);
    if (error) {
      log_text("store: " + path_ + " is corrupt and could not be moved aside; starting empty");
      writable_ = false;
    } else {
      moved_aside_ = aside;
      log_text("store: " + path_ + " is corrupt; kept as " + aside + ", starting empty");
    }
    return;
  }
}

void Store::open(std::string path) {
  path_ = std::move(path);
  moved_aside_.clear();
  saved_.clear();
  reopen();
}

void Store::reopen() {
  if (path_.empty()) {
    values_ = saved_;
  } else {
    read_file();
  }
}

void Store::use_memory() {
  *this = Store();
}

void Store::preload(std::initializer_list<std::pair<std::string_view, bool>> table) {
  values_.clear();
  for (const auto& [key, value] : table) {
    // Unfit keys are skipped without a log line, and for a repeated key the last value wins.
    if (key_fits(key)) values_[std::string(key)] = value;
  }
  if (path_.empty()) {
    saved_ = values_;
  } else if (writable_) {
    write_file(values_);
  }
}

std::vector<std::string> Store::log_lines() const {
  std::vector<std::string> lines;
  for (const auto& entry : log_) {
    lines.push_back(entry.kind == StoreEntry::Kind::flush ? std::string("flush")
                                                          : entry.key + (entry.value ? "=true" : "=false"));
  }
  return lines;
}

void Store::reset() {
  log_.clear();
  reopen();
}

}  // namespace eng
