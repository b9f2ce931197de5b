// The update check and download, against a scripted transfer and files in memory.

#include "update/updater.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/fake_dialogs.h"
#include "support/memory_files.h"

namespace brindle {
namespace {

class ScriptedHttp : public HttpClient {
 public:
  void Execute(const std::string& url) override { urls.push_back(url); }
  std::string GetHeader(const std::string& name) override {
    return name == "Content-length" ? length : "";
  }
  std::optional<std::string> GetChunk(size_t size) override {
    if (cancelled || (breaksAfter >= 0 && given >= breaksAfter)) return std::nullopt;
    std::string chunk = body.substr(0, size);
    body.erase(0, chunk.size());
    given += static_cast<int>(chunk.size());
    return chunk;
  }
  void Cancel() override { cancelled = true; }

  // Serves `text`, with its length stated unless told otherwise.
  void Serve(const std::string& text) {
    body = text;
    length = std::to_string(text.size());
    breaksAfter = -1;
    given = 0;
    cancelled = false;
  }

  std::string body;
  std::string length;
  int breaksAfter = -1;  // bytes until the transfer breaks; never when negative
  int given = 0;
  bool cancelled = false;
  std::vector<std::string> urls;
};

class MemoryFolder : public UpdateFolder {
 public:
  void Prepare() override { prepared = true; }
  void Remove(const std::string& name) override { files.erase(name); }
  bool Open(const std::string& name) override {
    open_ = name;
    part_.clear();
    return !full;
  }
  bool Write(std::string_view bytes) override {
    part_ += bytes;
    return part_.size() <= room;
  }
  bool Commit() override {
    if (commitFails) return false;
    files[open_] = part_;
    open_.clear();
    return true;
  }
  void Discard() override { open_.clear(); }
  // Stands for a digest: 64 times the first character.
  std::string Sha256() const override { return std::string(64, part_.empty() ? '0' : part_[0]); }
  std::string PathOf(const std::string& name) const override { return "/data/update/" + name; }
  std::optional<std::string> Read(const std::string& name, size_t) override {
    return files.contains(name) ? std::optional(files[name]) : std::nullopt;
  }

  bool IsWriting() const { return !open_.empty(); }

  std::map<std::string, std::string> files;
  bool prepared = false;
  bool full = false;
  bool commitFails = false;
  size_t room = 1 << 30;

 private:
  std::string open_;
  std::string part_;
};

class Events : public EventPump {
 public:
  void LetEventsRun(int) override {
    if (then) std::exchange(then, nullptr)();
  }
  std::function<void()> then;
};

class RecordingView : public UpdateView {
 public:
  void SetUpdateButton(UpdateCaption caption, bool enabled) override {
    button = std::string(caption == UpdateCaption::kUpdateCheck ? "check" : "download") +
             (enabled ? "" : " off");
  }
  void SetStatus(const std::string& text) override {
    status = text;
    statuses.push_back(text);
  }
  void SetNews(const std::string& text) override { news = text; }
  void SetProgressText(const std::string& text) override { progress = text; }
  void SetProgress(double value) override { percent = value; }
  void ShowTransfer(const std::string& text, double value) override {
    progresses.push_back(text);
    most = std::max(most, value);
  }
  void Unload() override { ++unloads; }

  std::string button, status, news, progress;
  std::vector<std::string> statuses, progresses;
  double percent = -1;
  double most = 0;
  int unloads = 0;
};

class UpdaterTest : public testing::Test {
 protected:
  UpdaterTest() { updater.Form_Load(); }

  void Answer(const std::string& body) {
    http.Serve(body);
    updater.iNet_StateChanged(HttpState::kResponseCompleted);
  }

  void Check(const std::string& list) {
    updater.cmdUpdate_Click();
    Answer(list);
  }

  // As far as the button "Download Update".
  void Offer(const std::string& more = "") { Check("[version]\nmajor=1\n" + more); }

  void ExpectNoHandOver() {
    EXPECT_FALSE(settings.files.contains("brindle.ini"));
    EXPECT_FALSE(folder.files.contains("brindle.exe"));
    EXPECT_FALSE(folder.IsWriting());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(ended, 0);
  }

  ScriptedHttp http;
  MemoryFolder folder;
  std::vector<std::string> started;
  std::optional<std::string> startError;
  FakeDialogs dialogs;
  Events events;
  RecordingView view;
  MemoryFiles settings;
  int ended = 0;
  Updater updater{{http, folder, dialogs, events,
                   [this](const std::string& name, const std::string& argument) {
                     started.push_back(name + " " + argument);
                     return startError;
                   }},
                  view,
                  SettingsFile(settings, "brindle.ini"),
                  ReadUpdateServer("updates.test:8080/base/"),
                  {0, 5, 70},
                  [this] { ++ended; }};
};

TEST(UpdateCheckTest, VersionsAreComparedFieldByField) {
  const struct {
    Version offered;
    Version own;
    bool offers;
  } cases[] = {
      {{0, 5, 70}, {0, 5, 70}, false}, {{0, 6, 0}, {0, 5, 70}, true},
      {{0, 5, 71}, {0, 5, 70}, true},  {{0, 5, 9}, {0, 5, 70}, false},
      {{1, 0, 0}, {0, 5, 70}, true},   {{0, 9, 0}, {1, 0, 0}, true},  // lenient on purpose
      {{0, 0, 1}, {9, 9, 0}, true},    {{0, 0, 0}, {0, 5, 70}, false},
      {{0, 0, 0}, {0, 0, 0}, false},   {{-1, 4, 70}, {0, 5, 70}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OffersUpdate(c.offered, c.own), c.offers)
        << c.offered.major << "." << c.offered.minor << "." << c.offered.revision;
  }
}

TEST(UpdateCheckTest, SummariesOfLists) {
  const struct {
    const char* list;
    const char* summary;
  } cases[] = {
      {"[version]\nmajor=0\nminor=6\nrevision=0\n[size]\nkb=250\n",
       "Update to v0.6.0; 250kb; 50s on a 56k modem"},
      {"[Size]\r\nKB = 1504\r\n[VERSION]\r\nMinor=06 beta\r\n",
       "Update to v0.6.0; 1504kb; 5m:00s on a 56k modem"},
      {"[version]\nmajor=\nminor=x\n", "Update to v0.0.0; 1kb; 0s on a 56k modem"},
      {"<html>not a list</html>", "Update to v0.0.0; 1kb; 0s on a 56k modem"},
      {"", "Update to v0.0.0; 1kb; 0s on a 56k modem"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateSummary(ReadUpdateList(c.list)), c.summary) << c.list;
}

TEST(UpdateCheckTest, ServerAddresses) {
  const struct {
    const char* setting;
    const char* base;
    const char* address;
  } cases[] = {
      {"updates.test", "http://updates.test", "updates.test"},
      {" updates.test:81 ", "http://updates.test:81", "updates.test:81"},
      {"HTTPS://updates.test/", "https://updates.test", "updates.test"},
      {"http://[::1]:81/a/b//", "http://[::1]:81/a/b", "[::1]:81"},
      {"ftp://updates.test", "", "updates.test"},
      {"file:///etc", "", ""},
      {"http://", "", ""},
      {"", "", ""},
      {"up dates.test", "", "up dates.test"},
      {"http://user:word@updates.test", "", "user:word@updates.test"},
      {"updates.test/?x=", "", "updates.test"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadUpdateServer(c.setting).base, c.base) << c.setting;
    if (*c.base == 0) continue;
    EXPECT_EQ(ReadUpdateServer(c.setting).address, c.address) << c.setting;
  }
}

TEST_F(UpdaterTest, TheCheckOffersWhatIsNewer) {
  EXPECT_EQ(view.status, "Please press the \"Update Check\" button to begin.");
  folder.files = {{"glimmerpad.txt", ""}, {"glimmerpad.exe", ""}, {"updater.exe", ""}, {"x", ""}};
  updater.cmdUpdate_Click();
  EXPECT_EQ(view.button, "check off");
  EXPECT_TRUE(folder.prepared);
  EXPECT_EQ(folder.files.size(), 1U);
  EXPECT_EQ(http.urls.back(), "http://updates.test:8080/base/update/brindle.txt");
  updater.iNet_StateChanged(HttpState::kConnecting);
  updater.iNet_StateChanged(HttpState::kRequesting);
  updater.iNet_StateChanged(static_cast<HttpState>(8));
  Answer("[version]\nminor=6\n[size]\nkb=250\n[news]\nnews=Now with sound\n");
  EXPECT_EQ(view.statuses,
            (std::vector<std::string>{"Please press the \"Update Check\" button to begin.",
                                      "Connecting to updates.test:8080",
                                      "Communicating with updates.test:8080", "Getting update list",
                                      "Checking for update", "Update available, see below."}));
  EXPECT_EQ(view.news, "Now with sound");
  EXPECT_EQ(view.progress, "Update to v0.6.0; 250kb; 50s on a 56k modem");
  EXPECT_EQ(view.button, "download");
  EXPECT_EQ(view.percent, 0);
  EXPECT_FALSE(folder.files.contains("update.tmp"));
}

TEST_F(UpdaterTest, TheSameVersionIsCurrent) {
  Check("[version]\nminor=5\nrevision=70\n");
  EXPECT_EQ(view.status, "You have the most current version.");
  EXPECT_EQ(view.progress, "");
  EXPECT_EQ(view.button, "check off");
  EXPECT_FALSE(folder.files.contains("update.tmp"));
}

TEST_F(UpdaterTest, ADownloadIsHandedOver) {
  Offer();
  updater.cmdUpdate_Click();
  EXPECT_EQ(view.button, "download off");
  EXPECT_EQ(http.urls.back(), "http://updates.test:8080/base/update/brindle.exe");
  Answer(std::string(3000, 'p'));
  EXPECT_EQ(view.status, "Downloading Complete");
  EXPECT_EQ(view.progress, "");
  ASSERT_EQ(dialogs.notices.size(), 1U);
  EXPECT_EQ(dialogs.notices[0],
            (FakeDialogs::Shown{Icon::kInformation,
                                "Download complete.\r\rBrindle must be restarted now to install "
                                "update."}));
  EXPECT_EQ(folder.files["brindle.exe"], std::string(3000, 'p'));
  EXPECT_EQ(ReadSetting(settings, "update", "update", "", "brindle.ini"), "1");
  EXPECT_EQ(started, std::vector<std::string>{"updater /data/update/brindle.exe"});
  EXPECT_EQ(ended, 1);
}

TEST_F(UpdaterTest, AnUpdaterThatDoesNotStartIsReported) {
  Offer();
  updater.cmdUpdate_Click();
  startError = "File not found";
  Answer("program");
  ASSERT_EQ(dialogs.notices.size(), 2U);
  EXPECT_EQ(dialogs.notices[1],
            (FakeDialogs::Shown{Icon::kCritical, "An error has occured : File not found"}));
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(view.percent, 0);
}

TEST_F(UpdaterTest, BytesAreCountedByTheHighestIndex) {
  const struct {
    size_t size;
    bool stated;
    std::vector<std::string> shown;
  } cases[] = {
      {2048, true, {"2046 of 2048 bytes; 100%", "2045 of 2048 bytes; 100%"}},
      {1000, true, {"998 of 1000 bytes; 100%"}},
      {3072,
       true,
       {"2046 of 3072 bytes; 67%", "3069 of 3072 bytes; 100%", "3068 of 3072 bytes; 100%"}},
      {2048, false, {"2046 bytes", "2045 bytes"}},
      {1, false, {"0 bytes"}},
  };
  for (const auto& c : cases) {
    updater.Form_Load();
    Offer(c.stated ? "" : "sha256=" + std::string(64, 'p'));
    updater.cmdUpdate_Click();
    startError = "stay";  // the next case needs the program
    view.progresses.clear();
    view.most = 0;
    http.Serve(std::string(c.size, 'p'));
    if (!c.stated) http.length = "";
    updater.iNet_StateChanged(HttpState::kResponseCompleted);
    EXPECT_EQ(view.progresses, c.shown) << c.size;
    EXPECT_EQ(view.status, "Downloading Complete") << c.size;
    EXPECT_EQ(view.most > 0, c.stated) << c.size;
  }
}

TEST_F(UpdaterTest, NothingIsHandedOverAfterAFailure) {
  const std::string error = "An error has occured. Try again later.";
  const struct {
    const char* name;
    std::string body;
    std::string length;
    std::function<void(ScriptedHttp&, MemoryFolder&)> spoil;
  } cases[] = {
      {"too short", "program", "8", {}},
      {"too long", "program", "6", {}},
      {"a length beyond all bounds", "program", "99999999999999999999", {}},
      {"breaks at once", "program", "7", [](auto& transfer, auto&) { transfer.breaksAfter = 0; }},
      {"breaks in the middle", std::string(4000, 'p'), "4000",
       [](auto& transfer, auto&) { transfer.breaksAfter = 2000; }},
      {"cannot be opened", "program", "7", [](auto&, auto& files) { files.full = true; }},
      {"disk full", std::string(4000, 'p'), "4000", [](auto&, auto& files) { files.room = 3000; }},
      {"cannot be put in place", "program", "7",
       [](auto&, auto& files) { files.commitFails = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder = MemoryFolder();
    updater.Form_Load();
    Offer();
    updater.cmdUpdate_Click();
    http.Serve(c.body);
    http.length = c.length;
    if (c.spoil) c.spoil(http, folder);
    updater.iNet_StateChanged(HttpState::kResponseCompleted);
    EXPECT_EQ(view.status, error);
    EXPECT_EQ(view.button, "download off");
    EXPECT_TRUE(http.cancelled);
    EXPECT_TRUE(dialogs.notices.empty());
    folder.Discard();
    ExpectNoHandOver();
  }
  updater.Form_Load();
  updater.cmdUpdate_Click();
  updater.iNet_StateChanged(HttpState::kError);
  EXPECT_EQ(view.status, error);
  EXPECT_EQ(view.button, "check off");
}

TEST_F(UpdaterTest, AFileOfNeitherLengthNorDigestIsNotFetched) {
  Offer();
  updater.cmdUpdate_Click();
  http.Serve("program");
  http.length = "";
  updater.iNet_StateChanged(HttpState::kResponseCompleted);
  EXPECT_EQ(view.status,
            "The server does not say how long the file is, so it was not downloaded. Try again "
            "later.");
  EXPECT_TRUE(http.cancelled);
  EXPECT_EQ(http.given, 0);
  ExpectNoHandOver();
}

TEST_F(UpdaterTest, TheAnnouncedDigestMustMatch) {
  const struct {
    std::string announced;
    bool matches;
  } cases[] = {
      {std::string(64, 'a'), true},
      {std::string(64, 'A'), true},
      {std::string(64, 'b'), false},
      {std::string(63, 'a'), false},
      {"none", false},
  };
  for (const auto& c : cases) {
    folder = MemoryFolder();
    settings.files.clear();
    started.clear();
    startError = "stay";
    updater.Form_Load();
    Offer("sha256=" + c.announced + "\n");
    updater.cmdUpdate_Click();
    Answer("abc");
    if (c.matches) {
      EXPECT_EQ(view.status, "Downloading Complete") << c.announced;
      EXPECT_TRUE(folder.files.contains("brindle.exe"));
    } else {
      EXPECT_EQ(view.status,
                "The downloaded file is not the announced one, so it was not kept. Try again "
                "later.")
          << c.announced;
      ExpectNoHandOver();
    }
  }
}

TEST_F(UpdaterTest, AListWithoutEndIsNotRead) {
  updater.cmdUpdate_Click();
  http.Serve("[version]\nmajor=9\n" + std::string(2 << 20, ';'));
  http.length = "";
  updater.iNet_StateChanged(HttpState::kResponseCompleted);
  EXPECT_EQ(view.status, "An error has occured. Try again later.");
  EXPECT_LT(http.given, 1100 * 1024);
}

TEST_F(UpdaterTest, ClosingTheWindowLeavesTheTransferRunning) {
  Offer();
  updater.cmdUpdate_Click();
  events.then = [this] {
    updater.cmdClose_Click();
    updater.Form_Load();  // the window is opened again
    EXPECT_EQ(view.button, "download off");
    updater.cmdUpdate_Click();
  };
  Answer(std::string(5000, 'p'));
  EXPECT_EQ(view.unloads, 1);
  EXPECT_EQ(http.urls.size(), 2U);
  EXPECT_EQ(ended, 1);
}

TEST_F(UpdaterTest, TheProgramMayEndInTheMiddle) {
  Offer();
  updater.cmdUpdate_Click();
  events.then = [this] {
    updater.Stop();
    view.statuses.clear();
  };
  Answer(std::string(5000, 'p'));
  EXPECT_TRUE(http.cancelled);
  EXPECT_TRUE(view.statuses.empty());
  EXPECT_TRUE(dialogs.notices.empty());
  ExpectNoHandOver();
  updater.iNet_StateChanged(HttpState::kError);
  updater.cmdUpdate_Click();
  EXPECT_EQ(http.urls.size(), 2U);
  EXPECT_TRUE(view.statuses.empty());
}

TEST_F(UpdaterTest, AnAddressThatIsNoneIsAnError) {
  Updater nowhere({http, folder, dialogs, events, {}}, view, SettingsFile(settings, "brindle.ini"),
                  ReadUpdateServer("ftp://x"), {}, [] {});
  nowhere.Form_Load();
  nowhere.cmdUpdate_Click();
  EXPECT_EQ(view.status, "An error has occured. Try again later.");
  EXPECT_TRUE(http.urls.empty());
}

}  // namespace
}  // namespace brindle
