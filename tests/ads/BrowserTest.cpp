// The browser opener: which addresses it accepts, the headless record, and a launch with no shell involved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/Browser.h"
#include "tests/support/CleanProcessState.h"

namespace platform {
namespace {

TEST(BrowserTest, RefusesAnythingButAnAbsoluteHttpOrHttpsAddress) {
    Browser::SetHeadless(true);  // so that a wrongly accepted address is recorded, never launched
    // Several entries are near misses: one slash too few, a user and port around an empty host, or
    // a scheme that merely starts like http. Those with a leading dash could be read as options by
    // an opener program.
    const char* const refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:player@example.com",
        "ftp://files.example/",
        "http://a b",
        " https://lead.example/",
        "https://trail.example/ ",
        "https://tab.example/\tx",
        "https://newline.example/\nx",
        "https://caf\xc3\xa9.example/",
        "-https://flag.example/",
        "--help",
        "http:/one-slash.example",
        "http://",
        "https:///no-host",
        "https://user@:8080/",
        "httpx://near.example/",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        Log::Clear();
        EXPECT_FALSE(Browser::Open(address));
        // Exactly one line per refusal, which also makes the index 0 below valid.
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(Log::Lines()[0].text.starts_with("browser: refused to open \""));
    }
    // One check after the loop is enough, since an address accepted at any point would have left
    // an entry.
    EXPECT_TRUE(Browser::OpenedAddresses().empty());
}

TEST(BrowserTest, RefusalNamesTheAddressAndTheReason) {
    Browser::SetHeadless(true);
    Browser::Open("javascript:alert(1)");
    EXPECT_TRUE(
        Log::Contains("browser: refused to open \"javascript:alert(1)\": only absolute http and https "
                      "addresses are opened"));
    // The newline is shown as \x0A, which keeps the message on one line.
    Browser::Open("https://a.example/\n");
    EXPECT_TRUE(Log::Contains(
        "browser: refused to open \"https://a.example/\\x0A\": it holds a space, a control character or a "
        "non-ASCII byte"));
}

TEST(BrowserTest, HeadlessRecordsAcceptedAddressesInOrder) {
    Browser::SetHeadless(true);
    // Covers an upper-case scheme, a missing path, user and port, shell characters in the query
    // and a bracketed IPv6 host. The comparison below also demands that the text is recorded
    // unchanged, case included.
    const std::vector<std::string> accepted = {
        "https://studio.example/",
        "HTTP://LOUD.EXAMPLE",
        "http://user@host.example:8080/path?q=1&r=$(x)#top",
        "https://[::1]:8443/",
    };
    for (const std::string& address : accepted) {
        EXPECT_TRUE(Browser::Open(address)) << address;
    }
    EXPECT_EQ(Browser::OpenedAddresses(), accepted);
    Browser::ClearRecorded();
    EXPECT_TRUE(Browser::OpenedAddresses().empty());
}

// True while this process has a child, running or not yet reaped.
bool HasChild() {
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries of /proc that are not processes have no stat file inside, and a process may end
        // between the listing and the read; both are skipped.
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // The name in parentheses may itself hold spaces or a ')', so reading starts after the
        // last one: "42 (a) b) S 7" yields state S and parent 7.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        std::string state;
        std::string ppid;
        fields >> state >> ppid;
        if (ppid == parent) {
            return true;
        }
    }
    return false;
}

bool WaitUntilNoChild() {
    // The limit only bounds a failing run; a steady clock keeps it unaffected by changes to the
    // system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (HasChild()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// PATH holds only a folder of our own, so no real browser can ever start.
class BrowserLaunchTest : public testing_support::CleanProcessTest {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("browser_" + std::to_string(getpid()));
        received_ = folder_ / "received";
        std::filesystem::create_directories(folder_);
        setenv("PATH", folder_.c_str(), 1);
        // The headless switch is shared by the process, and these tests need a real launch.
        Browser::SetHeadless(false);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // An opener that writes the one argument it was given to `received_`.
    void InstallFakeOpener() {
        const std::filesystem::path opener = folder_ / "xdg-open";
        // Writes the argument count, a bar and the first argument. PATH offers no other programs,
        // so the script names its shell by full path and relies on printf being built into it.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << received_.string() << "'\n";
        // Without the execute permission the launch itself would fail.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }

    std::filesystem::path folder_;
    std::filesystem::path received_;
};

TEST_F(BrowserLaunchTest, HandsTheAddressOverAsOneArgumentAndLeavesNoZombie) {
    InstallFakeOpener();
    // A shell on the way would expand $(...) and the backticks, split at ; and & and strip the
    // quotes. Arriving unchanged as a single argument rules that out.
    const std::string address = "https://a.example/?q=$(touch%20x);`id`&name='z'";
    EXPECT_TRUE(Browser::Open(address));
    // Waiting comes before reading, because the file is complete only once the opener has written
    // it.
    ASSERT_TRUE(WaitUntilNoChild()) << "the opener was not reaped";
    std::ifstream file(received_);
    std::string received((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(received, "1|" + address);
    EXPECT_TRUE(Browser::OpenedAddresses().empty()) << "a launched address is not recorded";
}

// No opener is installed here, so the one folder on PATH is empty and xdg-open cannot be found.
TEST_F(BrowserLaunchTest, LaunchFailureIsLoggedAndReported) {
    Log::Clear();
    EXPECT_FALSE(Browser::Open("https://a.example/"));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(Log::Lines()[0].text.starts_with("browser: cannot launch xdg-open for https://a.example/"));
}

}  // namespace
}  // namespace platform
