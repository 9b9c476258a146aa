#pragma once
// The radio on the master side of a pseudo-terminal. A pty hands over every
// byte at once and merges writes, so whatever a real radio does with time
// (answering late, lines arriving in pieces, 9600 baud) is made here on
// purpose; and the same radio serves both a free-running program (its own
// thread) and a test that steps the program tick by tick (pump()).

#include "tools/sim/RadioLogic.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

/** One line the radio received, in arrival order. */
struct Command {
    std::string text;    ///< the command without framing ("RCH,1", "FSK,Test FFSK"), or a non-command line
                         ///< without its CR LF
    std::string raw;     ///< the bytes as received, through the LF
    bool framed = false; ///< exactly "$PAVA82," + text + "*hh" + CR LF
    std::chrono::steady_clock::time_point at;  ///< when the radio handled it
    /** The kind: text before the first ",". */
    std::string kind() const { return std::string(commandKind(text)); }
};

/** What a fault does to the radio's answer. */
enum class FaultKind {
    Silent,   ///< the radio does not hear the command: it is recorded, not carried out, not answered
    Delay,    ///< the answer goes out delayMs late
    Noise,    ///< bytes go out right before the answer, in the same write
    Split,    ///< the answer goes out in pieces, delayMs apart
    Merge,    ///< this answer and the answers to the next count - 1 commands go out in one write
    Replace,  ///< bytes go out in place of the answer
    Rewrite,  ///< rewrite(command, answer) gives the bytes that go out
    NoStar,   ///< the answer loses its last "*" and its tail: "$PAVA82," + body + CR LF
    Flood,    ///< size filler bytes without a line feed go out before the answer, in the same write
    HangUp,   ///< the radio is unplugged instead of answering
};

/**
 * A fault armed on the radio. It waits for the next command of kind onKind
 * (any command when empty) and acts on that command's answer; a command that
 * the radio does not answer has an empty answer (so Replace can make it speak).
 */
struct Fault {
    FaultKind kind = FaultKind::Silent;
    std::string onKind;         ///< command kind that triggers it ("RCH", "FSK", ...); empty: any
    int onChannel = 0;          ///< not 0: only a command whose first field is this number ("RCH,3", "PCH,3,...")
    int times = 1;              ///< answers it acts on; 0: every matching one until clearFaults()
    int delayMs = 0;            ///< Delay: lateness; Split: pause between pieces
    int pieces = 2;             ///< Split into this many near-equal pieces (unless cuts is given)
    std::vector<std::size_t> cuts;  ///< Split at these offsets of the answer instead
    int count = 2;              ///< Merge
    std::size_t size = 5000;    ///< Flood
    std::string bytes;          ///< Noise and Replace: the bytes; Flood: the filler pattern
    /** Rewrite: runs on the radio's thread with its lock held; must not call the SimRadio. */
    std::function<std::string(const Command& command, const std::string& answer)> rewrite;

    static Fault silent();
    static Fault delay(int ms);
    static Fault noise(std::string bytes = "\x13~#\xFE" "noise");
    static Fault split(int pieces = 2, int pauseMs = 20);
    static Fault splitAt(std::vector<std::size_t> cuts, int pauseMs = 20);
    static Fault merge(int count = 2);
    static Fault replace(std::string bytes);
    static Fault rewriteWith(std::function<std::string(const Command&, const std::string&)> fn);
    static Fault noStar();
    static Fault flood(std::size_t size = 5000, std::string filler = "FLOOD-");
    static Fault hangUp();

    /** Only commands of @p kind trigger it. */
    Fault on(std::string kind) &&;
    /** Only commands for channel @p n (their first field) trigger it. */
    Fault forChannel(int n) &&;
    /** It acts on @p n answers (0: until cleared). */
    Fault repeat(int n) &&;
    /** It acts on every matching answer until clearFaults(). */
    Fault always() &&;
};

/**
 * The simulated radio. Construct it, open slavePath() from the program, then
 * either start() its thread or call pump() between the program's ticks. All
 * public methods are thread-safe; pump() must not run while the thread does.
 */
class SimRadio {
public:
    /** Opens a fresh pty in raw mode; throws std::system_error when none can be had. */
    explicit SimRadio(RadioState initial = RadioState::defaults());
    ~SimRadio();
    SimRadio(const SimRadio&) = delete;
    SimRadio& operator=(const SimRadio&) = delete;

    /** Path of the pty's slave side ("/dev/pts/N"), "" while unplugged. */
    std::string slavePath() const;
    /** @c true until hangUp() (or a HangUp fault), and again after replug(). */
    bool plugged() const;
    /** Unplugs the radio: closes the master; the program's reads and status queries then fail. */
    void hangUp();
    /** Plugs in again on a fresh pty (unplugging first if needed); returns its slave path. */
    std::string replug();

    /** Serves on a background thread until stop(); for a program running its own timer. */
    void start();
    /** Stops the thread promptly; the pty stays open. */
    void stop();
    bool running() const;

    /**
     * Serves on the caller's thread for deterministic tests: reads what the
     * program sent, handles every complete line, and writes the answers.
     * Returns once it has handled at least @p minCommands lines, has done
     * something (handled a line or written a byte) and has nothing more to
     * write, or when @p timeoutMs has passed. A pause (Delay, the gaps of
     * Split, a delay given to send()) ends the call instead of taking wall
     * time; the next call goes on from there. When it returns, the bytes it
     * wrote are waiting in the program's receive queue (up to the 4095 bytes
     * that queue holds). Returns the lines handled, stray lines included.
     */
    int pump(int timeoutMs = 1000, int minCommands = 0);

    /** A copy of the radio's memory. */
    RadioState state() const;
    void setState(const RadioState& state);
    /** Changes the memory in place under the lock. */
    void update(const std::function<void(RadioState&)>& change);

    /** Every line received so far (commands and stray lines), in order. */
    std::vector<Command> commands() const;
    /** The texts of commands(). */
    std::vector<std::string> commandTexts() const;
    std::size_t commandCount() const;
    /** Returns the record and empties it. */
    std::vector<Command> takeCommands();
    void clearCommands();
    /** Blocks until @p count lines are on record or @p timeoutMs has passed; @c true when they are. */
    bool waitForCommands(std::size_t count, int timeoutMs) const;

    /** Arms a fault; faults act in the order they were added. */
    void addFault(Fault fault);
    /** Disarms all faults; answers held by a Merge go out. */
    void clearFaults();
    /** Queues raw bytes to go out after what is queued already, @p delayMs later. */
    void send(std::string bytes, int delayMs = 0);

    /** Holds the output to 9600 baud, 10 bits a byte (about 1.04 ms a byte). */
    void setPacing(bool on);
    bool pacing() const;

    /** Bytes read from the program since construction. */
    uint64_t bytesReceived() const;
    /** Bytes written to the program since construction. */
    uint64_t bytesSent() const;
    /** Bytes queued (or held by a Merge) and not yet written. */
    std::size_t pendingOutput() const;
    /** Bytes waiting in the program's receive queue (FIONREAD on the slave side); -1 while unplugged. */
    int programInputQueued() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        std::string bytes;
        std::size_t offset = 0;
        int pauseMs = 0;             // before the first byte
        bool started = false;
        unsigned serial = 0;         // the pump call that queued it
        Clock::time_point readyAt;   // set when the chunk reaches the head
    };
    enum class WriteResult { Empty, Paused, Waiting, Blocked, Unplugged };

    void openPty();
    void closePty();
    void wake();
    void serveLoop();
    bool readInput();
    int handleLines();
    void handle(const std::string& lineBytes);
    void deliver(std::string bytes, int pauseMs, const Fault* split);
    void enqueue(std::string bytes, int pauseMs);
    WriteResult writeOutput(bool pumpMode, bool& wrote, Clock::time_point& due);
    int slaveQueued() const;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_commandAdded;
    std::thread m_thread;
    bool m_running = false;
    bool m_stopRequested = false;
    int m_wakeFd = -1;

    int m_master = -1;
    int m_slave = -1;   // kept open so the pty lives while the program has it closed
    std::string m_slavePath;
    unsigned m_generation = 0;  // changes with every hang-up and replug
    unsigned m_pumpSerial = 0;  // counts pump() calls

    RadioState m_state;
    std::vector<Command> m_commands;
    std::vector<Fault> m_faults;
    std::string m_input;
    std::deque<Chunk> m_output;
    std::string m_mergeHeld;
    int m_mergeRemaining = 0;

    bool m_pacing = false;
    Clock::time_point m_lineFreeAt{};  // pacing: when the last byte written has left the wire
    Clock::time_point m_nextByteAt{};  // pacing: when the next byte of the head chunk is due
    uint64_t m_bytesIn = 0;
    uint64_t m_bytesOut = 0;
};

/**
 * Makes @p link a symbolic link to @p target, replacing whatever is there in
 * one rename, so a reader never finds the link missing. Returns @c false (with
 * errno set) on failure.
 */
bool repointLink(const std::string& link, const std::string& target);

}  // namespace sim
