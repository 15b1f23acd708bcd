#include "platform/serial_device.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <windows.h>

namespace qx418 {

namespace {

// A write fails when the line takes no byte for this long, as the POSIX side
// gives up on a driver whose queue stays full.
constexpr DWORD kWriteStallMs = 1000;
constexpr DWORD kWriteMsPerByte = 2; // a byte takes 1.04 ms at 9600 baud

// A COM port that another program holds answers "access denied": Windows
// opens communication devices exclusively, so that is what the error means
// there. A port whose driver is gone or was never there is "not found".
DeviceOpenError OpenErrorOf(DWORD err) {
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_UNIT:
    case ERROR_INVALID_NAME:
        return DeviceOpenError::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return DeviceOpenError::Busy;
    case ERROR_PRIVILEGE_NOT_HELD:
        return DeviceOpenError::PermissionDenied;
    default:
        return DeviceOpenError::Other;
    }
}

std::wstring WideAscii(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Marks the port as held by this process for as long as the returned
// handle stays open; nothing when another process has marked it. Windows
// refuses a second handle to a COM port by itself, but not every
// implementation of the API does so between processes (Wine), so our
// programs also keep out each other by this mark.
HANDLE ClaimPort(const std::string& path) {
    std::wstring name = L"Local\\qx418-port-";
    for (const char c : path)
        name +=
            c == '\\' ? L'_' : static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    HANDLE mark = ::CreateEventW(nullptr, TRUE, FALSE, name.c_str());
    if (mark != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mark);
        return nullptr;
    }
    return mark;
}

// 8N1 at `baud`, no flow control of either kind, DTR and RTS raised (the
// radio cable takes its supply from them), no abort on line errors.
bool ApplyLineSettings(HANDLE handle, int baud) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(handle, &dcb))
        return false;
    dcb.BaudRate = static_cast<DWORD>(baud);
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    return ::SetCommState(handle, &dcb) != 0;
}

// A read returns once it has all the bytes it asked for; the wait for them
// is bounded by the caller, which cancels the read when its time is up. (A
// read that returns at once with what has arrived is left alone: not every
// implementation of the API completes it.) A write that the line stops
// taking fails after the stall time.
void SetTimeouts(HANDLE handle) {
    COMMTIMEOUTS timeouts{};
    timeouts.WriteTotalTimeoutMultiplier = kWriteMsPerByte;
    timeouts.WriteTotalTimeoutConstant = kWriteStallMs;
    ::SetCommTimeouts(handle, &timeouts);
}

// The number of bytes that have arrived and wait to be read.
int BytesWaiting(HANDLE handle) {
    DWORD errors = 0;
    COMSTAT status{};
    return ::ClearCommError(handle, &errors, &status) ? static_cast<int>(status.cbInQue) : -1;
}

} // namespace

struct SerialDevice::State {
    // Keeps the handle from being closed while a read or write runs on it.
    struct Use {
        explicit Use(State& state) : state(state), handle(state.Acquire()) {}
        ~Use() {
            if (handle != INVALID_HANDLE_VALUE) {
                state.Release();
            }
        }
        State& state;
        HANDLE handle;
    };

    mutable std::mutex mutex;
    HANDLE handle = INVALID_HANDLE_VALUE;       // the open port
    HANDLE claim = nullptr;                     // its mark (ClaimPort)
    HANDLE pendingClose = INVALID_HANDLE_VALUE; // closed while a read still used it
    HANDLE pendingClaim = nullptr;
    int users = 0;
    // Set by Close while reads or writes run: they give up their wait.
    HANDLE wake = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

    HANDLE Acquire() {
        std::lock_guard lock(mutex);
        if (handle != INVALID_HANDLE_VALUE)
            ++users;
        return handle;
    }

    void Release() {
        std::lock_guard lock(mutex);
        --users;
        if (users == 0 && pendingClose != INVALID_HANDLE_VALUE) {
            ::CloseHandle(pendingClose);
            ::CloseHandle(pendingClaim);
            pendingClose = INVALID_HANDLE_VALUE;
            pendingClaim = nullptr;
            ::ResetEvent(wake);
        }
    }

    // Runs an overlapped read or write to its end, or cuts it short when
    // `waitMs` have passed or the port is closed meanwhile. Returns the
    // bytes moved, or -1 when the transfer failed at once.
    int Finish(HANDLE device, OVERLAPPED& io, BOOL done, DWORD waitMs) {
        if (!done) {
            if (::GetLastError() != ERROR_IO_PENDING)
                return -1;
            const HANDLE events[2] = {io.hEvent, wake};
            if (::WaitForMultipleObjects(2, events, FALSE, waitMs) != WAIT_OBJECT_0)
                ::CancelIoEx(device, &io);
        }
        // A cancelled transfer still tells how much it moved.
        DWORD moved = 0;
        ::GetOverlappedResult(device, &io, &moved, TRUE);
        return static_cast<int>(moved);
    }

    // Reads what has arrived, up to `count` bytes; when nothing has, waits
    // at most `waitMs` for one byte. Returns the bytes read, or -1 when the
    // device fails.
    int Read(HANDLE device, OVERLAPPED& io, std::uint8_t* buffer, int count, DWORD waitMs) {
        const int waiting = BytesWaiting(device);
        if (waiting < 0)
            return -1;
        if (waiting == 0 && waitMs == 0)
            return 0;
        const int want = waiting > 0 ? std::min(waiting, count) : 1;
        ::ResetEvent(io.hEvent);
        const BOOL done = ::ReadFile(device, buffer, static_cast<DWORD>(want), nullptr, &io);
        return Finish(device, io, done, waitMs);
    }

    // Whether the port was closed (the wake event is set).
    bool Closing() const { return ::WaitForSingleObject(wake, 0) == WAIT_OBJECT_0; }
};

SerialDevice::SerialDevice() : state_(std::make_unique<State>()) {}

SerialDevice::~SerialDevice() {
    Close();
    if (state_->wake != nullptr)
        ::CloseHandle(state_->wake);
}

DeviceOpenError SerialDevice::Open(const std::string& path, int baud) {
    Close();
    HANDLE claim = ClaimPort(path);
    if (claim == nullptr)
        return DeviceOpenError::Busy;
    // Communication devices open exclusively by nature (no sharing).
    HANDLE handle = ::CreateFileW(WideAscii(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        ::CloseHandle(claim);
        return OpenErrorOf(err);
    }
    if (::GetFileType(handle) != FILE_TYPE_CHAR || !ApplyLineSettings(handle, baud)) {
        ::CloseHandle(handle);
        ::CloseHandle(claim);
        return DeviceOpenError::Other;
    }
    SetTimeouts(handle);
    ::PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    std::lock_guard lock(state_->mutex);
    state_->handle = handle;
    state_->claim = claim;
    return DeviceOpenError::None;
}

void SerialDevice::SetBaudRate(int baud) {
    State::Use use(*state_);
    if (use.handle == INVALID_HANDLE_VALUE)
        return;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (::GetCommState(use.handle, &dcb)) {
        dcb.BaudRate = static_cast<DWORD>(baud);
        ::SetCommState(use.handle, &dcb);
    }
}

void SerialDevice::Close() {
    std::lock_guard lock(state_->mutex);
    if (state_->handle == INVALID_HANDLE_VALUE)
        return;
    if (state_->users > 0) {
        state_->pendingClose = state_->handle;
        state_->pendingClaim = state_->claim;
        ::SetEvent(state_->wake);
    } else {
        ::CloseHandle(state_->handle);
        ::CloseHandle(state_->claim);
    }
    state_->handle = INVALID_HANDLE_VALUE;
    state_->claim = nullptr;
}

bool SerialDevice::IsOpen() const {
    std::lock_guard lock(state_->mutex);
    return state_->handle != INVALID_HANDLE_VALUE;
}

int SerialDevice::Write(const std::uint8_t* bytes, int count) {
    State::Use use(*state_);
    if (use.handle == INVALID_HANDLE_VALUE || count <= 0)
        return 0;
    OVERLAPPED io{};
    io.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (io.hEvent == nullptr)
        return 0;
    const BOOL done = ::WriteFile(use.handle, bytes, static_cast<DWORD>(count), nullptr, &io);
    const DWORD waitMs = kWriteStallMs + kWriteMsPerByte * static_cast<DWORD>(count);
    const int written = std::max(state_->Finish(use.handle, io, done, waitMs), 0);
    ::CloseHandle(io.hEvent);
    return written;
}

int SerialDevice::ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) {
    if (count <= 0)
        return 0;
    std::uint32_t start = GetTickCount();
    int received = 0;
    OVERLAPPED io{};
    io.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (io.hEvent == nullptr)
        return 0;
    for (;;) {
        int got = 0;
        bool closed = false;
        {
            State::Use use(*state_);
            closed = use.handle == INVALID_HANDLE_VALUE || state_->Closing();
            if (!closed) {
                got = state_->Read(use.handle, io, buffer + received, count - received,
                                   static_cast<DWORD>(RemainingMs(start, timeoutMs)));
            }
        }
        received += std::max(got, 0);
        const int remaining = RemainingMs(start, timeoutMs);
        if (received == count || remaining == 0)
            break;
        if (closed) {
            // A read on a closed port fails once its time-out has passed, as
            // it would on a port where nothing arrives.
            Sleep(static_cast<std::uint32_t>(remaining));
            break;
        }
        if (got < 0) {
            // The device fails every read: the cable was pulled. Sleep out
            // the time-out instead of spinning, but let a Close end the wait.
            ::WaitForSingleObject(state_->wake, static_cast<DWORD>(remaining));
        }
    }
    ::CloseHandle(io.hEvent);
    return received;
}

} // namespace qx418
