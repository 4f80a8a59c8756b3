/*
 * Drives the shared key-value store through real files and checks three views of it: the values in
 * memory, the log of calls and the bytes on disk. The usual path is open, set, flush, then a
 * reopen or reset that shows what survived. Because the store is one object for the whole process,
 * the base fixture switches it to memory on both sides of a test, and the scratch directory lives
 * only between those two switches.
 */
#include "engine/services/store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services_fixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ServicesTest {
 protected:
  // The process id and the test name keep parallel runs apart, and the directory is emptied first
  // in case an earlier run with the same id left files behind.
  void SetUp() override {
    ServicesTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("tarmaclet_store_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "store.txt").string();
  }
  // The base goes first so that the store has left its file before the directory is deleted.
  void TearDown() override {
    ServicesTest::TearDown();
    fs::remove_all(dir);
  }
  // Binary mode keeps line ends as they are, which the "\r\n" case needs. A file that cannot be
  // opened reads as an empty string.
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stream is a temporary, so it is closed and the text written out by the end of the
  // statement.
  static void write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  Store& store = Store::get();
  fs::path dir;
  std::string path;
};

TEST_F(StoreTest, FirstRunLogsEveryWriteAndFlushInOrder) {
  store.open(path);
  store.preload({{"isFirst", true}});
  EXPECT_TRUE(store.log().empty());  // set-up is not the game's doing

  store.set_bool("First_Time_Use", true);
  store.flush();
  advance(0.5);
  store.set_bool("islevel1", true);
  store.flush();
  store.set_bool("isFirst", false);
  store.flush();

  EXPECT_EQ(store.log_lines(), (std::vector<std::string>{"First_Time_Use=true", "flush", "islevel1=true",
                                                         "flush", "isFirst=false", "flush"}));
  EXPECT_EQ(store.log().back().at, to_ticks(0.5));
  EXPECT_FALSE(store.get_bool("isFirst", true));
  EXPECT_FALSE(store.get_bool("islevel2"));
  EXPECT_TRUE(store.get_bool("islevel2", true));
  // The file is in byte order of the keys, not in order of writing: capital F sorts before small
  // i, and "isF" before "isl".
  EXPECT_EQ(read(path), "First_Time_Use=true\nisFirst=false\nislevel1=true\n");
}

TEST_F(StoreTest, ANewRunSeesWhatWasFlushedAndNothingElse) {
  for (bool with_file : {true, false}) {
    SCOPED_TRACE(with_file ? "file" : "memory");
    store.use_memory();
    if (with_file) store.open(path + "-run");
    store.set_bool("islevel3", true);
    store.flush();
    store.set_bool("islevel4", true);  // never flushed: lost with the process
    // Plays the restart of the process: values go back to the last flush and the log starts empty.
    store.reset();
    EXPECT_TRUE(store.get_bool("islevel3"));
    EXPECT_FALSE(store.has("islevel4"));
    EXPECT_TRUE(store.log().empty());
  }
}

TEST_F(StoreTest, FlushReplacesTheFileWholeAndKeepsTheOldOneIfItCannotWrite) {
  store.open(path);
  store.set_bool("islevel1", true);
  store.flush();
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  fs::create_directory(path + ".tmp");  // the temporary file cannot be made
  store.set_bool("islevel2", true);
  store.flush();
  EXPECT_EQ(read(path), "islevel1=true\n");
  fs::remove(path + ".tmp");

  // The failed flush must not lose islevel2: once the name is free again, a plain flush with no
  // new write brings it to disk.
  store.flush();
  EXPECT_EQ(read(path), "islevel1=true\nislevel2=true\n");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(StoreTest, AMissingFileIsAnEmptyStoreAndNotCreatedUntilAFlush) {
  store.open(path);
  EXPECT_TRUE(store.values().empty());
  EXPECT_FALSE(fs::exists(path));
  // Empty text, a last line without a newline and a last line with one are all well-formed.
  for (const char* text : {"", "a=true", "a=true\nb=false\n"}) {
    write(path, text);
    store.reopen();
    EXPECT_TRUE(store.moved_aside().empty()) << text;
  }
  EXPECT_TRUE(store.get_bool("a"));
  EXPECT_TRUE(store.has("b"));
}

TEST_F(StoreTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  // In turn: a value that is neither true nor false, no equals sign, no key, a carriage return, a
  // blank line, a repeated key, and a bad line after a good one.
  const std::string cases[] = {"isFirst=yes\n",      "garbage",           "=true\n",    "a=true\r\n",
                               "a=true\n\nb=true\n", "a=true\na=false\n", "a=true\nb\n"};
  int n = 0;
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    write(path, text);
    store.open(path);
    ++n;
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    EXPECT_EQ(store.moved_aside(), aside);
    EXPECT_EQ(read(aside), text);  // every earlier one is still there too
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(store.values().empty());
  }
  store.set_bool("isFirst", false);
  store.flush();
  store.reopen();
  EXPECT_TRUE(store.has("isFirst"));
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
}

}  // namespace
}  // namespace eng
