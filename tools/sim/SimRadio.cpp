/*
 * Serves a RadioState over a pseudo-terminal: the program opens the slave path, and this side
 * reads and writes the master. handleLines cuts received bytes at each LF. handle records each
 * line, applies the matching faults and answer, and queues the reply as chunks that writeOutput
 * drains, optionally paced at 9600 baud. Either serveLoop runs on the thread of start, or a test
 * steps the radio with pump; both release m_mutex only while polling. m_generation grows on every
 * pty open and close, so a poll that spans a hang-up or replug discards what it saw.
 */
#include "tools/sim/SimRadio.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string_view>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace sim {

namespace {

// 9600 baud, one start bit, eight data bits, one stop bit.
constexpr std::chrono::nanoseconds BytePeriod{10'000'000'000LL / 9600};
// The most the tty line discipline holds for a reader in raw mode; further
// bytes wait in the pty's buffers and never show in FIONREAD at once.
constexpr int TtyQueueMax = 4095;
// A program that sends bytes without any line feed cannot grow our buffer
// beyond this; the unfinished text is dropped.
constexpr std::size_t InputLimit = 1 << 20;
// Longest wait for written bytes to reach the program's receive queue.
constexpr std::chrono::milliseconds SettleLimit{250};

// Waits on @p fds until @p until (forever when it is max()); EINTR is a wake-up.
int pollUntil(pollfd* fds, nfds_t n, std::chrono::steady_clock::time_point until)
{
    // max() stands for no deadline and passes a null timeout, so ppoll waits until an fd is ready
    // or a signal arrives. A past deadline becomes a zero timeout. Callers ignore the return
    // value.
    if (until == std::chrono::steady_clock::time_point::max())
        return ::ppoll(fds, n, nullptr, nullptr);
    auto left = until - std::chrono::steady_clock::now();
    if (left < std::chrono::nanoseconds::zero())
        left = std::chrono::nanoseconds::zero();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    return ::ppoll(fds, n, &ts, nullptr);
}

void setCloexec(int fd)
{
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// True when the first field of the command @p text (after its kind) is @p channel.
bool isForChannel(std::string_view text, int channel)
{
    // "BRCH,5" matches channel 5, but "BRCH,05" does not, because the field is compared as text
    // with to_string. A command with no comma never matches.
    const std::size_t start = text.find(',');
    if (start == std::string_view::npos)
        return false;
    const std::string_view field = text.substr(start + 1, text.find(',', start + 1) - start - 1);
    return field == std::to_string(channel);
}

}  // namespace

// ---- Fault builders ---------------------------------------------------------

Fault Fault::silent()
{
    return Fault{};
}

Fault Fault::delay(int ms)
{
    Fault f;
    f.kind = FaultKind::Delay;
    f.delayMs = ms;
    return f;
}

Fault Fault::noise(std::string bytes)
{
    Fault f;
    f.kind = FaultKind::Noise;
    f.bytes = std::move(bytes);
    return f;
}

Fault Fault::split(int pieces, int pauseMs)
{
    // Even pieces are used by deliver only when no explicit cuts are given. delayMs is the pause
    // before each later piece.
    Fault f;
    f.kind = FaultKind::Split;
    f.pieces = pieces;
    f.delayMs = pauseMs;
    return f;
}

Fault Fault::splitAt(std::vector<std::size_t> cuts, int pauseMs)
{
    Fault f;
    f.kind = FaultKind::Split;
    f.cuts = std::move(cuts);
    f.delayMs = pauseMs;
    return f;
}

Fault Fault::merge(int count)
{
    Fault f;
    f.kind = FaultKind::Merge;
    f.count = count;
    return f;
}

Fault Fault::replace(std::string bytes)
{
    Fault f;
    f.kind = FaultKind::Replace;
    f.bytes = std::move(bytes);
    return f;
}

Fault Fault::rewriteWith(std::function<std::string(const Command&, const std::string&)> fn)
{
    Fault f;
    f.kind = FaultKind::Rewrite;
    f.rewrite = std::move(fn);
    return f;
}

Fault Fault::noStar()
{
    Fault f;
    f.kind = FaultKind::NoStar;
    return f;
}

Fault Fault::flood(std::size_t size, std::string filler)
{
    Fault f;
    f.kind = FaultKind::Flood;
    f.size = size;
    f.bytes = std::move(filler);
    return f;
}

Fault Fault::hangUp()
{
    Fault f;
    f.kind = FaultKind::HangUp;
    return f;
}

Fault Fault::on(std::string kind) &&
{
    onKind = std::move(kind);
    return std::move(*this);
}

Fault Fault::forChannel(int n) &&
{
    onChannel = n;
    return std::move(*this);
}

Fault Fault::repeat(int n) &&
{
    // handle counts times down on each matching command and removes the fault at zero. A value of
    // 0 or less never counts down, so always() keeps the fault.
    times = n;
    return std::move(*this);
}

Fault Fault::always() &&
{
    times = 0;
    return std::move(*this);
}

// ---- Life cycle -------------------------------------------------------------

SimRadio::SimRadio(RadioState initial)
    : m_state(std::move(initial))
{
    // Made before the pty. If openPty throws, the destructor will not run, so the eventfd is
    // closed here before rethrowing.
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    try {
        openPty();
    } catch (...) {
        ::close(m_wakeFd);
        throw;
    }
}

SimRadio::~SimRadio()
{
    stop();
    closePty();
    ::close(m_wakeFd);
}

void SimRadio::openPty()
{
    // Raw from the start: with the default line discipline the pty would echo
    // our answers back to us and hold the program's input until a line end.
    termios tio{};
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, &tio, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    char path[PATH_MAX];
    // On failure errno is saved first, since the two closes may change it.
    if (::ptsname_r(master, path, sizeof path) != 0) {
        const int err = errno;
        ::close(master);
        ::close(slave);
        throw std::system_error(err, std::generic_category(), "ptsname_r");
    }
    setCloexec(master);
    setCloexec(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    m_slave = slave;
    m_slavePath = path;
    ++m_generation;
}

void SimRadio::closePty()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
    m_slavePath.clear();
    // Buffered input, queued output and a merge in progress belong to the old connection and are
    // dropped with it.
    m_input.clear();
    m_output.clear();
    m_mergeHeld.clear();
    m_mergeRemaining = 0;
    ++m_generation;
}

void SimRadio::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

std::string SimRadio::slavePath() const
{
    std::lock_guard lock(m_mutex);
    return m_slavePath;
}

bool SimRadio::plugged() const
{
    std::lock_guard lock(m_mutex);
    return m_master >= 0;
}

void SimRadio::hangUp()
{
    std::lock_guard lock(m_mutex);
    closePty();
    wake();
}

std::string SimRadio::replug()
{
    std::lock_guard lock(m_mutex);
    closePty();
    openPty();
    wake();
    return m_slavePath;
}

// ---- Serving ----------------------------------------------------------------

void SimRadio::start()
{
    std::lock_guard lock(m_mutex);
    if (m_running)
        return;
    m_stopRequested = false;
    m_running = true;
    m_thread = std::thread(&SimRadio::serveLoop, this);
}

void SimRadio::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_running)
            return;
        m_stopRequested = true;
        wake();
    }
    // The join happens with the lock released, since serveLoop needs the mutex to see
    // m_stopRequested and leave.
    m_thread.join();
    std::lock_guard lock(m_mutex);
    m_running = false;
}

bool SimRadio::running() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void SimRadio::serveLoop()
{
    // The lock is held throughout except during the poll, so outside calls run between polls and
    // then wake the loop.
    std::unique_lock lock(m_mutex);
    bool masterHungUp = false;
    while (!m_stopRequested) {
        bool wrote = false;
        Clock::time_point due = Clock::time_point::max();
        // Writing first fills due with the next pacing or pause time. It also tells whether the
        // program side is full, which decides POLLOUT below.
        const WriteResult w = writeOutput(false, wrote, due);

        pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_master, 0, 0}};
        nfds_t n = 1;
        if (m_master >= 0 && !masterHungUp) {
            fds[1].events = static_cast<short>(POLLIN | (w == WriteResult::Blocked ? POLLOUT : 0));
            n = 2;
        }
        // A master whose slave side has gone reports a hang-up without end;
        // look again a little later instead of spinning on it.
        if (masterHungUp)
            due = std::min(due, Clock::now() + std::chrono::milliseconds(5));
        masterHungUp = false;
        const unsigned generation = m_generation;
        lock.unlock();
        pollUntil(fds, n, due);
        lock.lock();

        if (fds[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t r = ::read(m_wakeFd, &count, sizeof count);
        }
        // A changed generation means the pty was closed or replaced during the poll, so fds[1] is
        // stale. With only the wake fd polled, there is nothing to read.
        if (generation != m_generation || n < 2)
            continue;
        const bool got = readInput();
        if (got)
            handleLines();
        // A hang-up counts only when the read found nothing, so data the program wrote before
        // closing is still served.
        masterHungUp = !got && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL));
    }
}

int SimRadio::pump(int timeoutMs, int minCommands)
{
    std::unique_lock lock(m_mutex);
    // pump steps the radio on the caller's thread and is only allowed while the serving thread is
    // stopped.
    if (m_running)
        throw std::logic_error("SimRadio::pump while its thread serves");
    // Each call gets a new serial. A paused chunk queued during this call waits for the next call.
    // One queued in an earlier call goes out at the start of this one with no real-time wait.
    ++m_pumpSerial;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const uint64_t sentBefore = m_bytesOut;
    int queuedBefore = -1;
    int handled = 0;
    bool did = false;
    bool wrote = false;
    bool hungUp = false;

    // Reads and answers, then writes. The loop stops once something was done, at least minCommands
    // lines were handled, and the output is empty or at a pause. With nothing to do, it runs to
    // the deadline.
    while (m_master >= 0) {
        if (readInput()) {
            const int n = handleLines();
            handled += n;
            did = did || n > 0;
        } else if (hungUp) {
            break;  // nothing to read and nobody on the slave side
        }
        if (m_master < 0)
            break;
        // The program's queue length is taken once, before this call's first write, as the base
        // for the settle target below.
        if (queuedBefore < 0 && !m_output.empty())
            queuedBefore = slaveQueued();
        Clock::time_point due = Clock::time_point::max();
        const WriteResult w = writeOutput(true, wrote, due);
        did = did || wrote;
        const bool writeDone = w == WriteResult::Empty || w == WriteResult::Paused;
        if (did && handled >= minCommands && writeDone)
            break;
        if (Clock::now() >= deadline || w == WriteResult::Unplugged)
            break;
        pollfd p{m_master, static_cast<short>(POLLIN | (w == WriteResult::Blocked ? POLLOUT : 0)), 0};
        const unsigned generation = m_generation;
        lock.unlock();
        pollUntil(&p, 1, std::min(deadline, due));
        lock.lock();
        if (generation != m_generation)
            break;
        hungUp = p.revents & (POLLHUP | POLLERR | POLLNVAL);
    }

    // A pty hands written bytes to the reader's queue a moment later; the
    // program's next tick must find them there.
    const uint64_t sent = m_bytesOut - sentBefore;
    if (sent > 0 && m_slave >= 0) {
        // The target is the earlier queue length plus the bytes sent, capped at 4095. For example,
        // 3 queued and 40 sent waits for 43.
        const int target = static_cast<int>(std::min<uint64_t>(std::max(queuedBefore, 0) + sent, TtyQueueMax));
        const Clock::time_point limit = Clock::now() + SettleLimit;
        // Checks every 0.1 ms for up to 250 ms, and stops early when the slave is gone or FIONREAD
        // fails.
        while (slaveQueued() >= 0 && slaveQueued() < target && Clock::now() < limit) {
            const timespec nap{0, 100'000};
            ::nanosleep(&nap, nullptr);
        }
    }
    return handled;
}

bool SimRadio::readInput()
{
    if (m_master < 0)
        return false;
    bool got = false;
    char buf[4096];
    for (;;) {
        // Reads until the non-blocking master has nothing more, reports end of file, or fails.
        // EINTR retries.
        const ssize_t r = ::read(m_master, buf, sizeof buf);
        if (r > 0) {
            got = true;
            m_bytesIn += static_cast<uint64_t>(r);
            m_input.append(buf, static_cast<std::size_t>(r));
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        break;
    }
    // Input over 1 MiB with no line feed is dropped. A buffer holding any line feed is kept for
    // handleLines.
    if (m_input.size() > InputLimit && m_input.find('\n') == std::string::npos)
        m_input.clear();
    return got;
}

int SimRadio::handleLines()
{
    int handled = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = m_input.find('\n', start);
        if (lf == std::string::npos)
            break;
        std::string line = m_input.substr(start, lf + 1 - start);
        start = lf + 1;
        const unsigned generation = m_generation;
        handle(line);
        ++handled;
        if (generation != m_generation)  // a HangUp fault: the rest is lost with the radio
            break;
    }
    if (!m_input.empty())
        m_input.erase(0, std::min(start, m_input.size()));
    if (handled > 0)
        m_commandAdded.notify_all();
    return handled;
}

void SimRadio::handle(const std::string& lineBytes)
{
    const ReceivedLine line = parseLine(lineBytes);
    // Every line is recorded, command or not, before faults act, so a Silent or HangUp line still
    // shows in commands().
    m_commands.push_back({line.text, lineBytes, line.framed, Clock::now()});
    if (!line.command)
        return;

    // The faults this command meets, used up as they act.
    const std::string_view kind = commandKind(line.text);
    std::vector<Fault> hits;
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        // An empty onKind matches any kind, and onChannel 0 matches any channel. Every matching
        // fault is counted down, but hit acts only on the first of each kind in queue order.
        if ((!it->onKind.empty() && it->onKind != kind) || (it->onChannel != 0 && !isForChannel(line.text, it->onChannel))) {
            ++it;
            continue;
        }
        hits.push_back(*it);
        if (it->times > 0 && --it->times == 0)
            it = m_faults.erase(it);
        else
            ++it;
    }
    auto hit = [&hits](FaultKind k) -> const Fault* {
        for (const Fault& f : hits)
            if (f.kind == k)
                return &f;
        return nullptr;
    };

    // HangUp wins over every other fault: the pty closes and nothing is answered.
    if (hit(FaultKind::HangUp)) {
        closePty();
        return;
    }
    if (hit(FaultKind::Silent))
        return;

    // The answer passes the faults in a fixed order. Rewrite sees the recorded command and the
    // real answer, and Replace then overrides it. NoStar cuts at the last "*" and ends with CR LF.
    // Noise and then Flood are put in front, so a flood comes before any noise.
    std::string out = answer(m_state, line);
    if (const Fault* f = hit(FaultKind::Rewrite); f && f->rewrite)
        out = f->rewrite(m_commands.back(), out);
    if (const Fault* f = hit(FaultKind::Replace))
        out = f->bytes;
    if (hit(FaultKind::NoStar)) {
        const auto star = out.rfind('*');
        if (star != std::string::npos)
            out = out.substr(0, star) + "\r\n";
    }
    if (const Fault* f = hit(FaultKind::Noise))
        out = f->bytes + out;
    if (const Fault* f = hit(FaultKind::Flood)) {
        std::string filler;
        filler.reserve(f->size + out.size());
        const std::string pattern = f->bytes.empty() ? std::string("F") : f->bytes;
        // The filler repeats the pattern and is cut to exactly size bytes: size 5 and pattern "ab"
        // give "ababa".
        while (filler.size() < f->size)
            filler += pattern;
        filler.resize(f->size);
        out = filler + out;
    }

    // A merge in progress takes this answer, even an empty one, and Delay or Split faults on
    // grouped lines are ignored. With Merge(3), the first answer is held and the third line queues
    // all three as one chunk with no pause.
    if (m_mergeRemaining > 0) {
        m_mergeHeld += out;
        if (--m_mergeRemaining == 0)
            enqueue(std::exchange(m_mergeHeld, {}), 0);
        return;
    }
    // A count of 1 or less does nothing here.
    if (const Fault* f = hit(FaultKind::Merge); f && f->count > 1) {
        m_mergeHeld = std::move(out);
        m_mergeRemaining = f->count - 1;
        return;
    }
    const Fault* delay = hit(FaultKind::Delay);
    deliver(std::move(out), delay ? delay->delayMs : 0, hit(FaultKind::Split));
}

void SimRadio::deliver(std::string bytes, int pauseMs, const Fault* split)
{
    // An empty answer is dropped, along with any delay or split for it.
    if (bytes.empty())
        return;
    if (!split) {
        enqueue(std::move(bytes), pauseMs);
        return;
    }
    std::vector<std::size_t> cuts = split->cuts;
    if (cuts.empty())
        for (int i = 1; i < split->pieces; ++i)
            cuts.push_back(bytes.size() * static_cast<std::size_t>(i) / static_cast<std::size_t>(split->pieces));
    std::sort(cuts.begin(), cuts.end());
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        // Cuts at 0, at or past the end, or repeated after sorting are skipped, so no piece is
        // empty.
        if (cut <= from || cut >= bytes.size())
            continue;
        // The first piece waits the Delay pause, and each later one the split's own pause.
        enqueue(bytes.substr(from, cut - from), from == 0 ? pauseMs : split->delayMs);
        from = cut;
    }
    enqueue(bytes.substr(from), from == 0 ? pauseMs : split->delayMs);
}

void SimRadio::enqueue(std::string bytes, int pauseMs)
{
    Chunk c;
    c.bytes = std::move(bytes);
    c.pauseMs = std::max(pauseMs, 0);
    c.serial = m_pumpSerial;
    // Only a chunk at the head gets its ready time now. A later chunk gets it when its predecessor
    // finishes, so its pause counts from then.
    if (m_output.empty())
        c.readyAt = Clock::now() + std::chrono::milliseconds(c.pauseMs);
    m_output.push_back(std::move(c));
}

SimRadio::WriteResult SimRadio::writeOutput(bool pumpMode, bool& wrote, Clock::time_point& due)
{
    while (!m_output.empty()) {
        if (m_master < 0) {
            m_output.clear();
            return WriteResult::Unplugged;
        }
        Chunk& c = m_output.front();
        Clock::time_point now = Clock::now();
        if (!c.started) {
            if (c.pauseMs > 0) {
                // Stepping: a pause is one pump call. A pause queued in this
                // call, or met after this call has written, waits for the next.
                if (pumpMode && (wrote || c.serial == m_pumpSerial))
                    return WriteResult::Paused;
                if (!pumpMode && now < c.readyAt) {
                    due = c.readyAt;
                    return WriteResult::Waiting;
                }
            }
            c.started = true;
            // The first byte is due one byte time after the line is free, so paced chunks sent
            // back to back keep the byte rhythm.
            m_nextByteAt = std::max(now, m_lineFreeAt) + BytePeriod;
        }
        std::size_t n = c.bytes.size() - c.offset;
        if (m_pacing) {
            if (now < m_nextByteAt) {
                due = m_nextByteAt;
                return WriteResult::Waiting;
            }
            // Writes every byte whose time has come: now at 2.5 byte times past m_nextByteAt
            // allows 3 bytes.
            const auto allowed = static_cast<std::size_t>((now - m_nextByteAt) / BytePeriod) + 1;
            n = std::min(n, allowed);
        }
        const ssize_t w = ::write(m_master, c.bytes.data() + c.offset, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return WriteResult::Blocked;  // the program's side is full: wait for room
        }
        c.offset += static_cast<std::size_t>(w);
        m_bytesOut += static_cast<uint64_t>(w);
        wrote = wrote || w > 0;
        if (m_pacing) {
            m_nextByteAt += BytePeriod * w;
            // m_lineFreeAt is the due time of the last written byte, so a following chunk's first
            // byte falls exactly one byte time later.
            m_lineFreeAt = m_nextByteAt - BytePeriod;
        }
        if (c.offset == c.bytes.size()) {
            m_output.pop_front();
            if (!m_output.empty())
                m_output.front().readyAt = Clock::now() + std::chrono::milliseconds(m_output.front().pauseMs);
        }
    }
    return WriteResult::Empty;
}

int SimRadio::slaveQueued() const
{
    int n = 0;
    // FIONREAD on the slave counts the bytes waiting for the program to read. -1 means unplugged
    // or a failed ioctl.
    if (m_slave < 0 || ::ioctl(m_slave, FIONREAD, &n) != 0)
        return -1;
    return n;
}

// ---- State and record -------------------------------------------------------

RadioState SimRadio::state() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

void SimRadio::setState(const RadioState& state)
{
    std::lock_guard lock(m_mutex);
    m_state = state;
}

void SimRadio::update(const std::function<void(RadioState&)>& change)
{
    std::lock_guard lock(m_mutex);
    change(m_state);
}

std::vector<Command> SimRadio::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

std::vector<std::string> SimRadio::commandTexts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    texts.reserve(m_commands.size());
    for (const Command& c : m_commands)
        texts.push_back(c.text);
    return texts;
}

std::size_t SimRadio::commandCount() const
{
    std::lock_guard lock(m_mutex);
    return m_commands.size();
}

std::vector<Command> SimRadio::takeCommands()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_commands, {});
}

void SimRadio::clearCommands()
{
    std::lock_guard lock(m_mutex);
    m_commands.clear();
}

bool SimRadio::waitForCommands(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The count is checked before waiting, so a count already reached returns true at once. False
    // means the timeout passed, and a negative timeout is treated as 0.
    return m_commandAdded.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                                   [&] { return m_commands.size() >= count; });
}

void SimRadio::addFault(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void SimRadio::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    // Clearing also ends a merge still collecting: the held bytes are queued at once and the
    // thread is woken to write them.
    if (m_mergeRemaining > 0) {
        m_mergeRemaining = 0;
        if (!m_mergeHeld.empty())
            enqueue(std::exchange(m_mergeHeld, {}), 0);
        wake();
    }
}

void SimRadio::send(std::string bytes, int delayMs)
{
    std::lock_guard lock(m_mutex);
    // Unsolicited bytes for the program. Nothing is queued while unplugged or for empty bytes, and
    // delayMs is the pause before they go.
    if (m_master < 0 || bytes.empty())
        return;
    enqueue(std::move(bytes), delayMs);
    wake();
}

void SimRadio::setPacing(bool on)
{
    std::lock_guard lock(m_mutex);
    m_pacing = on;
    wake();
}

bool SimRadio::pacing() const
{
    std::lock_guard lock(m_mutex);
    return m_pacing;
}

uint64_t SimRadio::bytesReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesIn;
}

uint64_t SimRadio::bytesSent() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesOut;
}

std::size_t SimRadio::pendingOutput() const
{
    std::lock_guard lock(m_mutex);
    std::size_t n = m_mergeHeld.size();
    for (const Chunk& c : m_output)
        n += c.bytes.size() - c.offset;
    return n;
}

int SimRadio::programInputQueued() const
{
    std::lock_guard lock(m_mutex);
    return slaveQueued();
}

// ---- Links ------------------------------------------------------------------

bool repointLink(const std::string& link, const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    // The process id and counter keep the temporary name distinct for each call in each process.
    const std::string temp = link + ".tmp" + std::to_string(::getpid()) + '.' + std::to_string(counter++);
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) != 0)
        return false;
    // The rename replaces the old link in one step, so a reader of link sees either the old target
    // or the new one, never a missing link.
    if (::rename(temp.c_str(), link.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return false;
    }
    return true;
}

}  // namespace sim
