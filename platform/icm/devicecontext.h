#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QPainter;

namespace icm {

class LogicalColorSpace;

// What a device context draws on, with the numbers the system gives the kinds.
enum class Technology : std::uint32_t { Plotter = 0, RasterDisplay = 1, RasterPrinter = 2, Metafile = 5 };

// Colour-matching modes and proofing actions as the system numbers them.
constexpr int kIcmOff = 1;
constexpr int kIcmOn = 2;
constexpr int kIcmQuery = 3;
constexpr int kCsEnable = 1;
constexpr int kCsDisable = 2;

// A painter with the colour-matching state the program keeps for it: whether matching is on,
// the colour space its pixels are taken to be in, the profile of the device and a second
// context whose profile the drawing is proofed against. The engine's draws read that state.
// Failures leave a system error code to be read from the context, as the system's own calls do.
class DeviceContext {
public:
    virtual ~DeviceContext();

    virtual Technology GetTechnology() const = 0;
    // kIcmQuery answers the current mode; kIcmOn and kIcmOff answer the former mode, 0 when
    // the mode cannot be set.
    virtual int SetIcmMode(int mode) = 0;
    // Null: the pixels are taken to be in the device's space.
    virtual const LogicalColorSpace* GetColorSpace() const = 0;
    virtual bool SetColorSpace(const LogicalColorSpace* space) = 0;
    // The profile file's name; length is the room the caller has for it, in characters with
    // the terminating zero. A name that does not fit gives ERROR_INSUFFICIENT_BUFFER with
    // length set to the room it needs. Answers 0 or the system error code.
    virtual std::uint32_t GetIcmProfile(std::uint32_t& length, QString& name) const = 0;
    // False with the last error set (or left 0) when the profile cannot be taken.
    virtual bool SetIcmProfile(const QString& profile) = 0;
    // kCsEnable: proof the drawing against target's profile; kCsDisable: stop proofing.
    virtual bool ColorMatchToTarget(DeviceContext* target, int action) = 0;
    // A memory context compatible with this one; null when none can be made.
    virtual std::unique_ptr<DeviceContext> CreateCompatibleDC() = 0;
    virtual QPainter* GetPainter() const = 0;

    std::uint32_t GetLastError() const { return m_lastError; }
    void SetLastError(std::uint32_t code) { m_lastError = code; }

private:
    std::uint32_t m_lastError = 0;
};

// The context's profile name, asked with room for a full path and then with as much room as
// the context says it needs. Answers 0 or the system error code.
std::uint32_t ReadIcmProfile(const DeviceContext& dc, QString& name);

} // namespace icm
