// One game per data folder: a second lock on a held folder is refused with the holder's process
// id, and the folder is free again once the holder lets go (or dies: the system drops the lock).
#include "engine/device/DataFolderLock.hpp"

#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
