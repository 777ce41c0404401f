#include "childrun.h"
#include "formatfiles.h"
#include "lockfile.h"
#include "otheruser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::chrono::milliseconds aWhile(50);

// A holder in another process keeps the lock until it dies; then, killed and all, it keeps
// nobody waiting, and the file it left is the next holder's until that one lets go.
TEST(LockFile, IsHeldUntilItsHolderDiesHoweverItDies)
{
    ScratchDir dir;
    const std::string path = dir.file("demo.vis.lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t holder = fork();
    if (holder == 0) {
        qelLockFile lock(path);
        const char taken = lock.take(aWhile) == qelLockFile::Take::taken ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    ASSERT_GT(holder, 0);
    close(ready[1]);
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    EXPECT_EQ(taken, 'y');
    {
        qelLockFile lock(path);
        EXPECT_EQ(lock.take(aWhile), qelLockFile::Take::held);
    }
    EXPECT_TRUE(fs::exists(path)) << "a lock not taken removes nothing";

    kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(fs::exists(path));
    {
        qelLockFile lock(path);
        EXPECT_EQ(lock.take(std::chrono::milliseconds(0)), qelLockFile::Take::taken);
    }
    EXPECT_FALSE(fs::exists(path));
}

// Programs that take the lock at once, again and again, each add one to a count in a file
// while they hold it; one that waited on a lock file that its holder removed on letting go
// must not count alongside the one that locks the next file.
TEST(LockFile, LetsOneHolderInAtATime)
{
    ScratchDir dir;
    const std::string path = dir.file("count.lock");
    const std::string count = dir.write("count", "0");
    const int programs = 3, rounds = 40;
    const std::function<int()> counting = [&] {
        for (int round = 0; round < rounds; ++round) {
            qelLockFile lock(path);
            if (lock.take(std::chrono::seconds(10)) != qelLockFile::Take::taken)
                return 1;
            const int seen = std::stoi(readBytes(count));
            std::this_thread::yield();
            dir.write("count", std::to_string(seen + 1));
        }
        return 0;
    };
    for (int status :
         statusesOfChildrenAtOnce(std::vector<std::function<int()>>(programs, counting)))
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readBytes(count), std::to_string(programs * rounds));
    EXPECT_FALSE(fs::exists(path));
}

// A lock file that cannot be created or opened says why; a link in its place is not followed.
TEST(LockFile, FailsWhereItsFileCannotBeCreatedOrOpened)
{
    ScratchDir dir;
    const std::string elsewhere = dir.write("elsewhere", "mine");
    fs::create_symlink(elsewhere, dir.file("linked.lock"));
    const struct
    {
        std::string path;
        const char* failure;
    } cases[] = {
        {dir.file("missing/demo.vis.lock"), "cannot create"},
        {dir.file("linked.lock"), "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        qelLockFile lock(c.path);
        EXPECT_EQ(lock.take(aWhile), qelLockFile::Take::failed);
        EXPECT_NE(lock.failure().find(std::string(c.failure) + " \"" + c.path + "\": "),
                  std::string::npos)
            << lock.failure();
    }
    EXPECT_EQ(readBytes(elsewhere), "mine");
    EXPECT_TRUE(fs::is_symlink(dir.file("linked.lock")));
}

// A lock file that another user left, as a killed holder leaves it (that user's, with the
// usual permissions), locks for this user too, who needs no write access to it; one that
// this user may not even read, or a directory where it cannot be made, fails saying why.
TEST(LockFile, AnotherUsersLockFileLocksForThisUserToo)
{
    if (!canBecomeOtherUsers())
        GTEST_SKIP() << "only root can act as other users";
    ScratchDir dir;
    giveTo(dir.path, firstUser, 0755);
    const std::string path = dir.file("demo.vis.lock");
    const struct
    {
        const char* name;
        mode_t directory; // of the first user, in the group of both
        mode_t lockFile;  // of the first user; 0: none
        std::string answer;
    } cases[] = {
        {"a lock file the user may read", 0755, 0644, "taken"},
        {"a group-writable directory", 0775, 0644, "taken"},
        {"a lock file the user may not read", 0775, 0600,
         "cannot open \"" + path + "\": Permission denied"},
        {"a directory the user may not write", 0755, 0,
         "cannot create \"" + path + "\": Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        giveTo(dir.path, firstUser, c.directory);
        fs::remove(path);
        if (c.lockFile) {
            dir.write("demo.vis.lock", "");
            giveTo(path, firstUser, c.lockFile);
        }
        EXPECT_EQ(answerAsUser(secondUser,
                               [&path] {
                                   qelLockFile lock(path);
                                   return lock.take(aWhile) == qelLockFile::Take::taken
                                              ? std::string("taken")
                                              : lock.failure();
                               }),
                  c.answer);
    }
}

} // namespace
