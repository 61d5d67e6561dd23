#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rules of the FTP client that need no network: the codes of its operations,
// the host text, the address of a remote folder or file, and the server's
// replies that it reads.
namespace tavex {

// Codes of the operations that the FTP client's Done event names.
inline constexpr int kFtpChangeDirectory = 4;
inline constexpr int kFtpDisconnect = 9;
inline constexpr int kFtpList = 11;
inline constexpr int kFtpListNames = 13;  // a name list; the client reports 11 for every list
inline constexpr int kFtpGet = 12;

// The error code of an operation that Cancel ended.
inline constexpr int kFtpCancelled = 42;

inline constexpr int kFtpDefaultPort = 21;

// The largest name list a List takes (1 MiB, some 100,000 names; a season's
// stat files are a few dozen): a larger one is refused as it arrives and
// nothing of it is listed.
inline constexpr uint64_t kLargestFtpListingBytes = uint64_t{1} << 20;
// The most bytes of the server's replies to one operation (64 KiB; a reply
// is a line or a short greeting): past them the operation ends.
inline constexpr uint64_t kLargestFtpRepliesBytes = uint64_t{64} << 10;

// A server to connect to.
struct FtpHost {
  std::string name;
  int port = kFtpDefaultPort;
};

// Reads a host text: "name", "name:port", "[IPv6]" or "[IPv6]:port". Returns
// an error text naming the host when it is empty, holds a blank, a control
// character or one of "/?#@\", or has a port outside 1 to 65535; empty when
// the host was read.
std::string ParseFtpHost(std::string_view text, FtpHost& host);

// The address of a remote folder (file empty) or of a file in it:
// "ftp://name:port/" and the path. A folder that starts with "/" is taken from
// the server's root, any other from the log-on folder. Every path segment is
// percent-encoded, so a name cannot end the path or start a query.
std::string FtpUrl(const FtpHost& host, std::string_view directory, std::string_view file = {});

// The folder named by a reply to PWD ("257 \"/pub/stats\" is the current
// directory."), with doubled quotes undone; no value for any other reply.
std::optional<std::string> ParsePwdReply(std::string_view reply);

// The names of a name list (NLST) as the server sent them, one a line: line
// ends (LF or CR LF) removed, empty lines skipped.
std::vector<std::string> SplitNameList(std::string_view body);

}  // namespace tavex
