// The update check and download, against a scripted transfer and a folder in memory. All that the
// updater does stands in one journal; a case is a row: the place, what happens, and the journal.

#include "update/updater.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fake_dialogs.h"
#include "support/memory.h"

namespace brindle {
namespace {

// What stands around the updater. `fault` names what fails; "close at X" and "end at X" close the
// window and end the program at the first note that begins with X.
struct Stage : HttpClient, UpdateFolder, UpdateView, FakeDialogs, EventPump {
  explicit Stage(const char* server = "updates.test:8080/base/", const std::string& signer = "")
      : updater(
            {*this, *this, *this, *this,
             [this](const std::string& name, const std::string& argument) {
               Note("mark " + ReadSetting(settings, "update", "update", "0", "brindle.ini"));
               Note("start " + name + " " + argument);
               return fault.empty() ? std::nullopt : std::optional("no file");
             },
             signer.empty()
                 ? CheckSignature()
                 : [signer](
                       std::string_view list,
                       std::string_view
                           signature) { return signature == signer + " of " + std::string(list); }},
            *this, SettingsFile(settings, "brindle.ini"), ReadUpdateServer(server), {0, 5, 70},
            [this] { Note("end"); }) {}

  void Execute(const std::string& url) override { Note("get " + url); }
  std::string GetHeader(const std::string& name) override {
    return name == "Content-length" ? length : "";
  }
  std::optional<std::string> GetChunk(size_t size) override {
    if (fault == "no body" || (fault == "break" && sent > 0)) return std::nullopt;
    return body.substr(std::exchange(sent, std::min(sent + size, body.size())), size);
  }
  void Cancel() override { Note("cancel"); }

  void Prepare() override { Note("prepare"); }
  void Remove(const std::string& name) override { Note("remove " + name); }
  bool Open(const std::string& name) override { return Note("open " + name) && fault != "open"; }
  bool Write(std::string_view bytes) override { return written += bytes, fault != "write"; }
  // Stands for a digest: the first character again and again.
  std::string Sha256() const override { return std::string(64, written[0]); }
  bool Commit() override { return Note("commit") && fault != "commit"; }
  void Discard() override { Note("discard"); }
  std::string PathOf(const std::string& name) const override { return "/data/" + name; }
  std::optional<std::string> Read(const std::string&, size_t) override { return written; }

  void SetUpdateButton(UpdateCaption caption, bool on) override {
    Note((caption == UpdateCaption::kUpdateCheck ? "check" : "download") +
         std::string(on ? "" : " off"));
  }
  void SetStatus(const std::string& text) override { Note(text); }
  void SetNews(const std::string& text) override { Note("news " + text); }
  void SetProgressText(const std::string& text) override { Note("progress " + text); }
  void SetProgress(double percent) override { Note("bar " + std::to_string(std::lround(percent))); }
  void ShowTransfer(const std::string& text, double percent) override {
    Note(text + (percent > 0 ? "" : " 0"));
  }
  void Unload() override { Note("unload"); }
  void Notice(Icon icon, const std::string& text) override {
    Note(std::string(1, "i!x"[static_cast<int>(icon)]) + " " + text);
  }
  void LetEventsRun(int) override { Note("."); }

  bool Note(const std::string& words) {
    journal += words + "|";
    if (fault.ends_with(" at " + words.substr(0, 1))) {
      const bool ends = std::exchange(fault, "past").starts_with("end");
      ends ? updater.Stop() : updater.cmdClose_Click();
    }
    return true;
  }

  void Answer(const std::string& text, const std::string& stated) {
    body = text;
    length = stated;
    sent = 0;
    written.clear();
    updater.iNet_StateChanged(HttpState::kResponseCompleted);
  }

  // From opening the window to the click on "Download Update".
  void Download(const std::string& moreOfTheList) {
    updater.Form_Load();
    updater.cmdUpdate_Click();
    Answer("[version]\nmajor=1\n" + moreOfTheList, "");
    updater.cmdUpdate_Click();
  }

  MemoryFiles settings;
  std::string body, length, written, fault, journal;
  size_t sent = 0;
  Updater updater;
};

const std::string kPrepared =
    "check|Please press the \"Update Check\" button to begin.|news |progress |bar 0|check off|"
    "prepare|remove glimmerpad.txt|remove glimmerpad.exe|remove updater.exe|";
const std::string kError = "discard|An error has occured. Try again later.|cancel|";
const std::string kWrong =
    "discard|The downloaded file is not the announced one, so it was not kept. Try again later.|"
    "cancel|";
const std::string kUnknown =
    "discard|The server does not say how long the file is, so it was not downloaded. Try again "
    "later.|cancel|";
const std::string kList = "open update.tmp|.|Getting update list|.|";
const std::string kRead = "commit|Checking for update|remove update.tmp|";
const std::string kCurrent = kRead + "You have the most current version.|progress |bar 0|";
const std::string kOpen = "open brindle.exe|.|";
const std::string kFile = kOpen + "Downloading File....|.|";
const std::string kDone =
    "commit|Downloading Complete|progress |bar 100|i Download complete.\r\rBrindle must be "
    "restarted now to install update.|";
const std::string kStart = kDone + "mark 1|start updater /data/brindle.exe|";
const std::string kEnd = kStart + "end|";
const std::string kFailedStart = kStart + "x An error has occured : no file|";

TEST(UpdateCheckTest, VersionsAreComparedFieldByField) {
  const Version own{0, 5, 70};
  for (const Version newer : {Version{0, 5, 71}, {1, 0, 0}}) EXPECT_TRUE(OffersUpdate(newer, own));
  for (const Version other : {own, {0, 5, 9}, {-1, 4, 70}}) EXPECT_FALSE(OffersUpdate(other, own));
  EXPECT_TRUE(OffersUpdate({0, 0, 1}, {9, 9, 0}));  // lenient on purpose
}

TEST(UpdateCheckTest, ServerAddresses) {
  const char* const cases[][3] = {
      {" u.test:81 ", "http://u.test:81", "u.test:81"},
      {"HTTPS://u.test/", "https://u.test", "u.test"},
      {"http://[::1]:81/a/b//", "http://[::1]:81/a/b", "[::1]:81"},
      {"ftp://u.test", "", "u.test"},
      {"", "", ""},
      {"http://user:word@u.test", "", "user:word@u.test"},
      {"u.test/\x7F", "", "u.test"},
  };
  for (const auto& [setting, base, address] : cases) {
    const auto server = ReadUpdateServer(setting);
    EXPECT_EQ(server.base + " " + server.address, std::string(base) + " " + address) << setting;
  }
}

TEST(UpdaterTest, Answers) {
  const std::string two(2048, 'p');
  const std::string rest =
      "Downloading File....|.|2046 of 2048 bytes; 100%|.|2045 of 2048 bytes; 100%|";
  const std::string twoShown = kOpen + rest;
  const std::string ended = "cancel|discard|remove update.tmp|";
  const std::string digest = "sha256=" + std::string(64, 'P');
  const struct {
    std::string place;  // "check", else what the list says besides when it offers the download
    std::string body, stated, fault, journal;
  } rows[] = {
      {"check", "[Size]\r\nKB = 22004\r\n[VERSION]\r\nMinor=06 beta\r\n[news]\nnews=Louder\n", "",
       "",
       kList + "63 bytes 0|" + kRead + "news Louder|Update available, see below.|" +
           "progress Update to v0.6.0; 22004kb; 73m:20s on a 56k modem|download|bar 0|"},
      {"check", "<html>no list</html>", "", "", kList + "18 bytes 0|" + kCurrent},
      {"check", "[version]", "8", "", kList + "7 of 8 bytes; 88%|" + kError},
      {"", two, "2048", "", twoShown + kEnd},
      {"", two, "2048", "commit", twoShown + "commit|" + kError},
      {"", two, "2048", "break", kOpen + "Downloading File....|" + kError},
      {"", two, "2048", "open", "open brindle.exe|" + kError},
      {"", two, "2048", "write", "open brindle.exe|" + kError},
      {"", two, "2048", "close at .",
       kOpen + "remove update.tmp|unload|" + rest + kFailedStart + "bar 0|"},
      {"", two, "2048", "end at .", kOpen + ended + "discard|"},
      {"", two, "2048", "end at i", twoShown + kDone + ended},
      {"", two, "2048", "end at x", twoShown + kFailedStart + ended},
      {"", "1234", "3", "", kFile + "2 of 3 bytes; 67%|" + kError},
      {"", "1", "99999999999999999999", "", kFile + "0 of 2147483647 bytes; 0% 0|" + kError},
      {"", two, "", "", kUnknown},
      {digest, std::string(3072, 'p'), "", "",
       kFile + "2046 bytes 0|.|3069 bytes 0|.|3068 bytes 0|" + kEnd},
      {digest, "q", "1", "", kFile + "0 of 1 bytes; 0% 0|" + kWrong},
  };
  for (const auto& row : rows) {
    Stage stage;
    stage.Download("sha256=x");  // an earlier try, of which nothing stays
    stage.Answer("p", "1");
    if (row.place == "check") {
      stage.updater.Form_Load();
      stage.updater.cmdUpdate_Click();
    } else {
      stage.Download(row.place);
    }
    stage.journal.clear();
    stage.fault = row.fault;
    stage.Answer(row.body, row.stated);
    if (row.fault.starts_with("end")) {
      stage.updater.cmdUpdate_Click();
      stage.updater.iNet_StateChanged(HttpState::kError);
    }
    EXPECT_EQ(stage.journal, row.journal) << "row " << &row - rows;
  }
}

TEST(UpdaterTest, WithAKeyOnlyASignedListThatLeadsOnIsBelieved) {
  const std::string on = "[version]\nminor=6\nsha256=" + std::string(64, 'F');
  const std::string back = "[version]\nrevision=71\nsha256=" + std::string(64, 'F');
  const std::string unsignedList =
      "The update list has no valid signature, so nothing is updated. Try again later.|cancel|";
  // The list, its signature (nothing where the server has none), and how it ends.
  const std::tuple<std::string, std::optional<std::string>, std::string> rows[] = {
      {on, "me of " + on, "download|bar 0|"},
      {on, "", unsignedList + "bar 0|"},
      {on, std::nullopt, unsignedList},
      {"", "me of ", "remove update.tmp|You have the most current version.|progress |bar 0|"},
      {back, "me of " + back, "|You have the most current version.|progress |bar 0|"},
      {on + "F", "me of " + on + "F",
       "The update list does not say what the file must be, so nothing is updated. Try again "
       "later.|cancel|bar 0|"},
  };
  for (const auto& [list, signature, end] : rows) {
    Stage stage("updates.test", "me");
    stage.updater.cmdUpdate_Click();
    stage.Answer(list, "");
    EXPECT_TRUE(
        stage.journal.ends_with(kRead + "get http://updates.test/update/brindle.txt.sig|bar 0|"));
    if (signature) {
      stage.Answer(*signature, "");
    } else {
      stage.updater.iNet_StateChanged(HttpState::kError);
    }
    EXPECT_TRUE(stage.journal.ends_with(end)) << stage.journal;
    // What failed leaves nothing behind for the next try.
    stage.updater.Form_Load();
    stage.updater.iNet_StateChanged(HttpState::kError);
    EXPECT_TRUE(stage.journal.ends_with("bar 0|" + kError));
  }
}

TEST(UpdaterTest, ButtonsAndStates) {
  Stage stage;
  Updater& updater = stage.updater;
  updater.Form_Load();
  updater.cmdUpdate_Click();
  // Neither a second click nor opening the window again disturbs what runs.
  updater.cmdUpdate_Click();
  updater.Form_Load();
  updater.iNet_StateChanged(HttpState::kConnecting);
  updater.iNet_StateChanged(HttpState::kRequesting);
  updater.iNet_StateChanged(static_cast<HttpState>(8));
  updater.iNet_StateChanged(HttpState::kError);
  updater.cmdClose_Click();
  EXPECT_EQ(stage.journal, kPrepared + "get http://updates.test:8080/base/update/brindle.txt|" +
                               "Connecting to updates.test:8080|" +
                               "Communicating with updates.test:8080|" + kError +
                               "remove update.tmp|unload|");
  stage.Download("");
  EXPECT_TRUE(stage.journal.ends_with(
      "download off|get http://updates.test:8080/base/update/brindle.exe|"));
}

TEST(UpdaterTest, NoListWithoutEndAndNoOddAddressIsRead) {
  Stage endless;
  endless.updater.cmdUpdate_Click();
  endless.Answer(std::string(2 << 20, ';'), "");
  EXPECT_TRUE(endless.journal.ends_with(kError));
  EXPECT_EQ(endless.sent, (1 << 20) + 1024U);
  Stage odd("ftp://updates.test");
  odd.updater.Form_Load();
  odd.updater.cmdUpdate_Click();
  EXPECT_EQ(odd.journal, kPrepared + kError);
}

}  // namespace
}  // namespace brindle
