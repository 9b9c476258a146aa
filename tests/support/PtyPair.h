#pragma once
// A pseudo-terminal pair standing in for the radio's serial port: the program opens
// the slave by its path through its normal serial layer, the test drives the master.
// Bytes written to the master reach the slave a moment later, not at once, so
// readers here wait with a deadline instead of assuming they are there.

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

/** One pseudo-terminal; the master stays with the test, the slave is left to open by path. */
struct PtyPair {
    /** The master side (non-blocking); -1 after hangUp. */
    int master = -1;
    /** Path of the slave side, such as /dev/pts/3. */
    std::string slavePath;

    /** Opens the pair with the slave raw, so nothing is echoed before the program opens it. */
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    /** Closes the master: to the slave side this is an unplugged device. */
    void hangUp();

    /** Writes all of @p bytes to the master. */
    void send(const std::string& bytes) const;

    /**
     * Reads from the master until @p count bytes came or @p timeoutMs passed.
     * @return what came, possibly fewer than @p count bytes.
     */
    std::string receive(size_t count, int timeoutMs = 2000) const;

    /** Everything that reaches the master until @p quietMs pass without a byte. */
    std::string drain(int quietMs = 50) const;

    /**
     * What the program has written by now. Written bytes take a moment to cross
     * the pair, so this waits for 10 ms of silence rather than reading only once.
     */
    std::string readAvailable() const { return drain(10); }
};

/** Polls @p done every millisecond until it holds or @p timeoutMs passed; its last result. */
template <typename Done>
bool waitUntil(Done done, int timeoutMs = 2000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
