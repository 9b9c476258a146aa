#pragma once
// Exclusive access is a matter between users: root passes TIOCEXCL, an ordinary user
// does not. CI runs as root, so the ordinary user is played by a forked child that
// gives up its rights; between fork and _exit a child of this threaded process may
// make only async-signal-safe calls.

#include <string>
#include <sys/types.h>

/** The user and group (nobody, nogroup) a root test process plays the ordinary user with. */
constexpr uid_t OrdinaryUserId = 65534;

/**
 * The @c errno of a plain open of @p path for reading and writing, as a terminal
 * program would do it; 0 when it opened (it is closed again at once).
 * Async-signal-safe.
 */
int plainOpenError(const std::string& path);

/**
 * Whether the terminal behind @p fd has its exclusive flag (TIOCEXCL) set.
 * A failed query is a test failure and counts as not set.
 */
bool terminalIsExclusive(int fd);

/**
 * Runs @p attempt(@p context) as an ordinary user. As root it runs in a forked child
 * that first drops to OrdinaryUserId (no supplementary groups), so whatever it opens
 * must be accessible to that user; otherwise it runs in this process.
 * @return what @p attempt returned, such as an @c errno or 0 (in a child, values
 *         above 254 come back as 254); -1 after a test failure when the child could
 *         not drop its rights or died.
 */
int runAsOrdinaryUser(int (*attempt)(void* context), void* context);

/** runAsOrdinaryUser for a callable returning int; the same rules for what it may call. */
template <typename Attempt>
int asOrdinaryUser(Attempt attempt)
{
    return runAsOrdinaryUser([](void* context) { return (*static_cast<Attempt*>(context))(); }, &attempt);
}
