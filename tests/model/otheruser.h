#ifndef RAVO_TESTS_OTHERUSER_H
#define RAVO_TESTS_OTHERUSER_H

// Users other than the one that runs the tests, for what file permissions decide: the tests
// run as root, which every permission lets in, and a child process takes one of these users
// for good before it runs its code.

#include "childrun.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

// Two users of one group; no account needs to exist for them.
const gid_t sharedGroup = 64000;
const uid_t firstUser = 64001;
const uid_t secondUser = 64002;

// Whether this process may become another user: only root may.
inline bool canBecomeOtherUsers()
{
    return geteuid() == 0;
}

// Makes the process the user, in the shared group alone, with the usual umask (022) and the
// descriptor limit of a desktop session (a soft limit of 1,024); false when it cannot.
inline bool becomeUser(uid_t user)
{
    umask(022);
    rlimit descriptors;
    if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0)
        return false;
    descriptors.rlim_cur = std::min<rlim_t>(descriptors.rlim_max, 1024);
    return setrlimit(RLIMIT_NOFILE, &descriptors) == 0 && setgroups(0, nullptr) == 0 &&
           setresgid(sharedGroup, sharedGroup, sharedGroup) == 0 &&
           setresuid(user, user, user) == 0;
}

// Runs the body as the user in a child process and answers the text it answers.
inline std::string answerAsUser(uid_t user, const std::function<std::string()>& body)
{
    return answerOfChild([&] {
        if (!becomeUser(user))
            _exit(2);
        return body();
    });
}

// Gives the file to the user (and the shared group) with the mode.
inline void giveTo(const std::string& path, uid_t user, mode_t mode)
{
    EXPECT_EQ(chown(path.c_str(), user, sharedGroup), 0) << path;
    EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
}

#endif
