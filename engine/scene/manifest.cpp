/*
 * Turns a line-based asset list into one table per asset kind and answers lookups from those
 * tables. load_file passes the whole text to load_text, which splits each line, checks its word
 * count and numbers, and files it under its first word. Loading adds to what is already there
 * until clear() runs. A miss in picture_size is recorded and answered with a fallback size, while
 * the other lookups just report absence to the caller.
 */
#include "engine/scene/manifest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {
namespace {

// Splits a line into words; "double quoted" words may hold spaces.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A '#' ends the line only where a word would begin; inside a word, as in a#b, it is an
    // ordinary character.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') word += line[i++];
      // Steps over the closing quote. Without one, the word takes the rest of the line and i ends
      // one past the size, which the < tests still treat as the end.
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool to_number(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole word must be consumed, so "12" passes while "12px" and an empty word fail.
  return end != text.c_str() && *end == '\0';
}

}  // namespace

Manifest& Manifest::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Manifest& manifest = *new Manifest();
  return manifest;
}

// Empties the tables and the list of misses; the default picture size stays as set.
void Manifest::clear() {
  pictures_.clear();
  sounds_.clear();
  particles_.clear();
  skeletons_.clear();
  fonts_.clear();
  unknown_.clear();
}

bool Manifest::load_text(std::string_view text) {
  bool ok = true;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto w = split_words(line);
    if (w.empty()) continue;
    std::vector<double> n;
    // One bad number rejects the whole line, and nothing is stored from it. Conversion still runs
    // to the last word, so n has one entry per word.
    bool numbers_ok = true;
    auto numbers_from = [&](std::size_t first) {
      n.clear();
      for (std::size_t k = first; k < w.size(); ++k) {
        double v = 0;
        if (!to_number(w[k], v)) numbers_ok = false;
        n.push_back(v);
      }
    };
    const std::string& kind = w[0];
    bool good = false;
    if (kind == "picture" && w.size() == 4) {
      numbers_from(2);
      if ((good = numbers_ok)) pictures_[w[1]] = {float(n[0]), float(n[1])};
    } else if (kind == "skeleton" && w.size() == 6) {
      numbers_from(2);
      // Only the box is assigned, so animations and slots from earlier lines survive. The lines of
      // a skeleton may come in any order, because the first one to name it creates the entry.
      if ((good = numbers_ok)) skeletons_[w[1]].box = {float(n[0]), float(n[1]), float(n[2]), float(n[3])};
    } else if (kind == "animation" && w.size() == 4) {
      numbers_from(3);
      if ((good = numbers_ok)) skeletons_[w[1]].animations[w[2]] = n[0];
    } else if (kind == "slot" && w.size() == 3) {
      skeletons_[w[1]].slots.push_back(w[2]);
      good = true;
    } else if (kind == "particle" && w.size() == 3) {
      numbers_from(2);
      if ((good = numbers_ok)) particles_[w[1]] = n[0];
    } else if (kind == "sound" && w.size() == 3) {
      numbers_from(2);
      if ((good = numbers_ok)) sounds_[w[1]] = n[0];
    } else if (kind == "font" && w.size() == 2) {
      fonts_.push_back(w[1]);
      good = true;
    }
    if (!good) {
      log_debug("asset manifest line %d not understood: %s", number, line.c_str());
      ok = false;
    }
  }
  return ok;
}

bool Manifest::load_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    log_text("asset manifest not found: " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return load_text(text.str());
}

void Manifest::note_unknown(std::string_view what, std::string_view file) {
  log_text(std::string("unknown ") + std::string(what) + ": \"" + std::string(file) + "\"");
  // Each miss is logged, but a name is listed once, even if it was asked for as different kinds of
  // asset.
  if (std::find(unknown_.begin(), unknown_.end(), file) == unknown_.end()) unknown_.emplace_back(file);
}

Size2f Manifest::picture_size(std::string_view file) {
  auto it = pictures_.find(file);
  if (it != pictures_.end()) return it->second;
  note_unknown("picture", file);
  return default_size_;
}

bool Manifest::has_picture(std::string_view file) const {
  return pictures_.find(file) != pictures_.end();
}

std::optional<double> Manifest::sound_length(std::string_view file) const {
  auto it = sounds_.find(file);
  if (it == sounds_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> Manifest::particle_duration(std::string_view file) const {
  auto it = particles_.find(file);
  if (it == particles_.end()) return std::nullopt;
  return it->second;
}

const SkeletonInfo* Manifest::skeleton_info(std::string_view json) const {
  auto it = skeletons_.find(json);
  return it == skeletons_.end() ? nullptr : &it->second;
}

bool Manifest::has_font(std::string_view file) const {
  return std::find(fonts_.begin(), fonts_.end(), file) != fonts_.end();
}

// The environment variable wins without a check that its file exists; the last choice is relative
// to the working directory.
std::string default_manifest_path() {
  if (const char* env = std::getenv("TARMACLET_MANIFEST")) return env;
#ifdef TARMACLET_SOURCE_DIR_DEFAULT
  std::string beside_sources = std::string(TARMACLET_SOURCE_DIR_DEFAULT) + "/assets/manifest.txt";
  if (std::filesystem::exists(beside_sources)) return beside_sources;
#endif
  return "assets/manifest.txt";
}

}  // namespace eng
