#include "kmt_feat_print_config/feat/printer/printer_socket_end.h"

#include <algorithm>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#if defined(Q_OS_LINUX) || defined(Q_OS_ANDROID)
#include <linux/sockios.h>
#endif
#endif

namespace kmt::print::socket_end {

#ifdef Q_OS_WIN

Handle duplicate(qintptr descriptor) {
    WSAPROTOCOL_INFOW info;
    if (WSADuplicateSocketW(SOCKET(descriptor), GetCurrentProcessId(), &info) != 0)
        return kInvalid;
    const SOCKET copy =
        WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, WSA_FLAG_OVERLAPPED);
    if (copy == INVALID_SOCKET)
        return kInvalid;
    u_long nonBlocking = 1;
    ioctlsocket(copy, FIONBIO, &nonBlocking);
    return Handle(copy);
}

void close(Handle handle) {
    if (handle != kInvalid)
        closesocket(SOCKET(handle));
}

bool shutdownWrite(Handle handle) {
    return ::shutdown(SOCKET(handle), SD_SEND) == 0;
}

ReadResult readAndDrop(Handle handle) {
    char buffer[512];
    const int n = ::recv(SOCKET(handle), buffer, int(sizeof buffer), 0);
    if (n > 0)
        return ReadResult::data;
    if (n == 0)
        return ReadResult::orderlyClose;
    const int error = WSAGetLastError();
    return error == WSAEWOULDBLOCK || error == WSAEINTR ? ReadResult::nothingYet : ReadResult::failed;
}

std::optional<qint64> unacknowledged(Handle, bool) {
    // Winsock gives no count of the bytes the peer has not acknowledged.
    return std::nullopt;
}

#else

Handle duplicate(qintptr descriptor) {
    const int copy = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return kInvalid;
    ::fcntl(copy, F_SETFL, ::fcntl(copy, F_GETFL) | O_NONBLOCK);
    return copy;
}

void close(Handle handle) {
    if (handle != kInvalid)
        ::close(int(handle));
}

bool shutdownWrite(Handle handle) {
    return ::shutdown(int(handle), SHUT_WR) == 0;
}

ReadResult readAndDrop(Handle handle) {
    char buffer[512];
    ssize_t n;
    do {
        n = ::recv(int(handle), buffer, sizeof buffer, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0)
        return ReadResult::data;
    if (n == 0)
        return ReadResult::orderlyClose;
    return errno == EAGAIN || errno == EWOULDBLOCK ? ReadResult::nothingYet : ReadResult::failed;
}

std::optional<qint64> unacknowledged(Handle handle, bool endSent) {
#if defined(Q_OS_LINUX) || defined(Q_OS_ANDROID)
    // The count holds the end of stream (FIN) as one more byte until the printer acknowledges
    // it; a printer that resets right after the job may never do so. The count stays as it was
    // when the connection ended, so it still tells after a reset.
    int pending = 0;
    if (::ioctl(int(handle), SIOCOUTQ, &pending) == 0)
        return std::max(0, pending - (endSent ? 1 : 0));
    return std::nullopt;
#elif defined(Q_OS_DARWIN)
    Q_UNUSED(endSent);
    int pending = 0;
    socklen_t length = sizeof pending;
    if (::getsockopt(int(handle), SOL_SOCKET, SO_NWRITE, &pending, &length) == 0)
        return pending;
    return std::nullopt;
#else
    Q_UNUSED(handle);
    Q_UNUSED(endSent);
    return std::nullopt;
#endif
}

#endif

} // namespace kmt::print::socket_end
