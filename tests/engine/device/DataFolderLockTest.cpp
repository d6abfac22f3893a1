// One game per data folder: a second lock on a held folder is refused with the holder's process
// id, and the folder is free again once the holder lets go (or dies: the system drops the lock).
#include "engine/device/DataFolderLock.hpp"

#include "tests/engine/device/TempFolder.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

using engine::device::DataFolderLock;
using engine::device::testing::TempFolder;

TEST(DataFolderLock, ASecondLockOnAHeldFolderIsRefusedUntilTheFirstGoes) {
    TempFolder folder;
    std::optional<DataFolderLock> first(folder.Path());
    ASSERT_TRUE(first->Held());
    EXPECT_TRUE(first->Problem().empty());

    DataFolderLock second(folder.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.InUseByAnother());
    EXPECT_NE(second.Problem().find("is in use by another Quellar 3D (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << second.Problem();
    EXPECT_NE(second.Problem().find("--data-dir"), std::string::npos);

    first.reset();
    EXPECT_TRUE(DataFolderLock(folder.Path()).Held());
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock(folder.Path());
        const char held = lock.Held() ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(DataFolderLock(folder.Path()).InUseByAnother());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock(folder.Path()).Held());
    close(ready[0]);
    close(ready[1]);
}

// The lock fails closed: a folder, a link (its target would be overwritten with the pid) or a FIFO
// where the lock file belongs refuses the folder, naming what stands there, and leaves it as it is.
TEST(DataFolderLock, AnythingButAPlainLockFileRefusesTheFolder) {
    TempFolder folder;
    const std::filesystem::path lock = folder.Path() / DataFolderLock::FileName;
    const std::filesystem::path target = folder.Path() / "precious";
    std::ofstream(target) << "keep";
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { std::filesystem::create_directory(lock); }, "is a folder, not a plain file"},
        {[&] { std::filesystem::create_symlink(target, lock); }, "is a symbolic link, not a plain file"},
        {[&] { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }, "is a FIFO, not a plain file"},
    };
    for (const auto& [make, says] : cases) {
        std::filesystem::remove(lock);
        make();
        const DataFolderLock refused(folder.Path());
        EXPECT_FALSE(refused.Held()) << says;
        EXPECT_FALSE(refused.InUseByAnother());
        EXPECT_NE(refused.Problem().find(lock.string() + " " + says), std::string::npos) << refused.Problem();
    }
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

// A folder this user may only read is still locked, so a second game on it is refused too.
TEST(DataFolderLock, AReadOnlyFolderIsLockedAsWell) {
    TempFolder folder;
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const DataFolderLock first(folder.Path());
        const DataFolderLock second(folder.Path());
        _exit(first.Held() && second.InUseByAnother() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
