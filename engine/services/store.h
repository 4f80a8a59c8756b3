#pragma once
// The user-default store: bools by key, kept across runs. Headless and desktop keep it in a small text
// file (one `key=true|false` per line) written atomically on flush; without a path it lives in memory.
// Every write and flush is logged in order so tests can check when the game saves.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ticks.h"

namespace eng {

struct StoreEntry {
  enum class Kind { write, flush };
  Kind kind;
  Ticks at = 0;
  std::string key;  // write only
  bool value = false;
  std::uint64_t number = 0;  // next_record_number(): the order among all recorders' entries
};

class Store {
 public:
  static Store& get();

  bool get_bool(std::string_view key, bool fallback = false) const;
  // Keys are never removed. A key that the file cannot hold (empty, or with '=' or a line break) is
  // refused with a log line.
  void set_bool(std::string_view key, bool value);
  // Saves everything. With a file: written to "<path>.tmp", then renamed over the old file, so a crash
  // in the middle leaves the previous contents whole.
  void flush();

  // Switches to the file backend and reads it. A missing file is an empty store; a corrupt one is moved
  // aside to "<path>.corrupt-N" (kept, never deleted), logged, and the store starts empty. An empty path
  // means the in-memory store.
  void open(std::string path);
  // A new process: what was not flushed is gone and the storage is read again.
  void reopen();
  // Back to an empty in-memory store: no path, no values, no log (nothing is written).
  void use_memory();
  const std::string& path() const { return path_; }
  // Where the last corrupt file was moved; empty if none was.
  const std::string& moved_aside() const { return moved_aside_; }

  // Test set-up: the stored state becomes exactly this table, as if an earlier run had flushed it.
  // Not logged.
  void preload(std::initializer_list<std::pair<std::string_view, bool>> table);
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  const std::map<std::string, bool, std::less<>>& values() const { return values_; }

  const std::vector<StoreEntry>& log() const { return log_; }
  // The log as text: "isFirst=false", "flush", ...
  std::vector<std::string> log_lines() const;
  void clear_log() { log_.clear(); }
  // A new run: reopen() with an empty log.
  void reset();

 private:
  using Values = std::map<std::string, bool, std::less<>>;
  void read_file();
  bool write_file(const Values& values) const;

  Values values_;
  Values saved_;  // in-memory backend: what the last flush kept
  std::string path_;
  std::string moved_aside_;
  bool writable_ = true;  // false when a bad file could not be moved aside; it is never overwritten
  std::vector<StoreEntry> log_;
};

}  // namespace eng
