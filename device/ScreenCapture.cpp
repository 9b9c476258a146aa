// LCD screen capture. The frame is raw bytes, not a reply line, so the capture reads
// the port itself, one step per timer tick: it acts only on a count of waiting bytes
// that makes sense (a whole frame with its CR LF, or the radio's 7-byte answer) and
// otherwise leaves the bytes queued until the next tick counts again.
#include <QImage>

#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "device/JpegWriter.h"
#include "device/LcdFrame.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "link/Wire.h"

namespace {

/** The radio's answer that the capture logs instead of a frame. */
constexpr uint32_t QueueNoticeBytes = 7;

/**
 * Steps (about a second) that a partial frame may sit unchanged in the queue.
 * At 9600 baud a tick can find exactly seven bytes of a frame still arriving;
 * they are taken for the radio's short answer and the rest never adds up to a
 * frame. Once the line has been quiet this long the capture asks again rather
 * than wait for ever.
 */
constexpr int StalePartialSteps = 100;

/** Bytes seen waiting at the last waiting step, and for how many steps unchanged. */
uint32_t lastWaiting = 0;
int unchangedSteps = 0;

QImage ToQImage(const RgbImage& image)
{
    QImage out(image.width, image.height, QImage::Format_RGB888);
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.scanLine(y), &image.rgb[y * rowBytes], rowBytes);
    return out;
}

RgbImage ToRgbImage(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    RgbImage out;
    out.width = rgb.width();
    out.height = rgb.height();
    const size_t rowBytes = static_cast<size_t>(out.width) * 3;
    out.rgb.resize(rowBytes * out.height);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgb[y * rowBytes], rgb.constScanLine(y), rowBytes);
    return out;
}

/** The four pictures of the page, scale 1 to 4. */
std::array<ImageBox*, 4> Pictures(TFormMain& w)
{
    return {w.ImageLCD, w.ImageLCDx2, w.ImageLCDx3, w.ImageLCDx4};
}

void DrawFrame(TFormMain& w, const uint8_t* frame)
{
    const RgbImage lcd = DrawLcdFrame(frame);
    const auto pictures = Pictures(w);
    pictures[0]->setPicture(ToQImage(lcd));
    for (int k = 2; k <= 4; ++k)
        pictures[k - 1]->setPicture(ToQImage(ScaleImage(lcd, k)));
}

} // namespace

void TFormMain::ButtonGetScreenClick()
{
    if (!ComPort.Opened)
        return;
    ButtonGetScreen->setEnabled(false);
    ButtonGetScreen->Tag = CaptureRequestDue;
}

int TFormMain::ScreenCaptureStep()
{
    uint32_t n = 0;
    switch (CaptureState()) {
    case CaptureRequestDue:
        lastWaiting = 0;
        unchangedSteps = 0;
        // The frame is read from the port itself; a reply that had half arrived goes
        // with the queue, so its head cannot join the next reply after the capture.
        PurgeReceived();
        ComPort.UpdateStatus();
        SendCommand(Kind::ScreenBin);
        ButtonGetScreen->Tag = CaptureWaitingFrame;
        break;
    case CaptureWaitingFrame:
        // The tick has just asked the port how many bytes wait.
        n = ComPort.Status.cbInQue;
        unchangedSteps = (n != 0 && n == lastWaiting) ? unchangedSteps + 1 : 0;
        lastWaiting = n;
        if (unchangedSteps >= StalePartialSteps && n != QueueNoticeBytes && n < uint32_t(LcdFrameBytes)) {
            unchangedSteps = 0;
            ButtonGetScreen->Tag = CaptureRequestDue; // the next step purges the queue and asks again
            return CaptureState();
        }
        break;
    case CaptureSaveDue:
        // The save's errors are shown by the button's own handler; the capture ends
        // either way, so "Get" stays usable.
        TntButtonSaveLCD->Click();
        ButtonGetScreen->Tag = CaptureIdle;
        ButtonGetScreen->setEnabled(true);
        break;
    default:
        break;
    }

    if (n == QueueNoticeBytes) {
        char bytes[QueueNoticeBytes];
        const uint32_t got = ComPort.Read(bytes, QueueNoticeBytes);
        const std::string text(bytes, strnlen(bytes, got));
        Memo->AddLine("Queue:" + std::to_string(n) + "    :::::  " + text);
    } else if (n >= static_cast<uint32_t>(LcdFrameBytes)) {
        uint8_t frame[LcdFrameBytes];
        const uint32_t got = ComPort.Read(frame, LcdFrameBytes);
        std::vector<uint8_t> rest(n - LcdFrameBytes);
        const uint32_t followed = ComPort.Read(rest.data(), static_cast<uint32_t>(rest.size()));
        // Only what was actually read counts: a short read is a frame of the wrong length.
        if (got != static_cast<uint32_t>(LcdFrameBytes))
            ButtonGetScreen->Tag = CaptureRequestDue;
        else if (followed == 2 && rest[0] == '\r' && rest[1] == '\n') {
            ButtonGetScreen->Tag = CaptureSaveDue;
            DrawFrame(*this, frame);
        } else if (followed != 2)
            ButtonGetScreen->Tag = CaptureRequestDue;
        // 2 bytes that are not CR LF: dropped, and the capture goes on waiting.
    }
    return CaptureState();
}

void TFormMain::TntButtonSaveLCDClick()
{
    const std::string folder = GetSpecialFolderPath(0) + "Pava82_screenshot/";
    // An empty desktop path leaves a relative folder in the current directory.
    const std::filesystem::path dir = std::filesystem::path(folder).parent_path();
    std::error_code ec;
    const bool existed = std::filesystem::is_directory(dir, ec);
    if (!existed) {
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir))
            throw std::runtime_error("Cannot create the folder " + folder + ": "
                                     + (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
    const std::optional<uint32_t> number = NextScreenshotNumber(ScreenshotNumber, existed, folder);
    if (!number)
        throw std::runtime_error("Cannot save the screenshots in the folder " + folder
                                 + ": the numbering has reached " + std::to_string(UINT32_MAX)
                                 + ", the highest a picture can have. Nothing was saved; rename or remove"
                                   " the folder to start again at 1.");
    ScreenshotNumber = *number;

    // A picture that cannot be written leaves nothing under its name; those before it stay.
    const auto pictures = Pictures(*this);
    for (int k = 1; k <= 4; ++k)
        WriteJpeg(folder + ScreenshotFileName(k, ScreenshotNumber), ToRgbImage(pictures[k - 1]->Picture()), 90);
}
