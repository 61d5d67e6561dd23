/*
 * Turns a typed host text into a name and port, builds the percent-encoded address of a remote
 * path, and picks names out of server replies. ParseFtpHost fills the FtpHost that FtpUrl reads;
 * FtpUrl copies the host name without encoding it, so it relies on the character checks made
 * during parsing. The reply readers take a complete text and keep no state between calls.
 */
#include "platform/ftp_protocol.h"

#include <charconv>

#include "platform/typed_text.h"

namespace tavex {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Bytes are read as unsigned, so that one above 127 still gives table indexes from 0 to 15: 0xE9
  // becomes "%E9".
  for (const unsigned char c : segment) {
    if (Unreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}

// Each "/"-separated segment encoded, the separators kept.
void AppendPath(std::string& out, std::string_view path) {
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    // Without a further slash the count is far larger than the text, and substr cuts it to the
    // rest. A leading slash gives an empty first segment and is kept: "/a b" becomes "/a%20b".
    AppendEncoded(out, path.substr(start, slash - start));
    if (slash == std::string_view::npos) return;
    out.push_back('/');
    start = slash + 1;
  }
}

}  // namespace

std::string ParseFtpHost(std::string_view text, FtpHost& host) {
  const std::string quoted = QuoteTyped(text);
  if (text.empty()) return "No host name was given";
  for (const unsigned char c : text)
    if (c <= ' ' || c == 127 || std::string_view("/?#@\\").find(static_cast<char>(c)) != text.npos)
      return "Not a host name: " + quoted;
  std::string_view name = text;
  std::string_view port;
  bool has_port = false;
  if (text.front() == '[') {
    const size_t close = text.find(']');
    if (close == text.npos) return "Not a host name: " + quoted;
    name = text.substr(0, close + 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return "Not a host name: " + quoted;
      has_port = true;
      port = rest.substr(1);
    }
  } else if (const size_t colon = text.find(':'); colon != text.npos) {
    // A second colon outside brackets is refused: in "::1" nothing shows where a port would start.
    if (text.find(':', colon + 1) != text.npos) return "Not a host name: " + quoted;
    has_port = true;
    name = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  if (name.empty() || name == "[]") return "Not a host name: " + quoted;
  int number = kFtpDefaultPort;
  if (has_port) {
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The number must use up the whole port text: "21x" stops early and "name:" leaves nothing to
    // read, so both are refused.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > 65535)
      return "Not a port number: " + quoted;
  }
  // `host` is written only after the checks have passed, so a refused text leaves the caller's
  // value as it was.
  host.name = std::string(name);
  host.port = number;
  return "";
}

std::string FtpUrl(const FtpHost& host, std::string_view directory, std::string_view file) {
  std::string url = "ftp://" + host.name + ":" + std::to_string(host.port) + "/";
  // A path that starts with a further "/" is absolute on the server.
  if (!directory.empty()) {
    AppendPath(url, directory);
    if (url.back() != '/') url.push_back('/');
  }
  AppendEncoded(url, file);
  return url;
}

std::optional<std::string> ParsePwdReply(std::string_view reply) {
  if (!reply.starts_with("257")) return std::nullopt;
  const size_t open = reply.find('"');
  if (open == reply.npos) return std::nullopt;
  std::string folder;
  for (size_t i = open + 1; i < reply.size(); ++i) {
    if (reply[i] != '"') {
      folder.push_back(reply[i]);
    } else if (i + 1 < reply.size() && reply[i + 1] == '"') {
      folder.push_back('"');
      ++i;
    } else {
      return folder;
    }
  }
  return std::nullopt;
}

std::vector<std::string> SplitNameList(std::string_view body) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == body.npos) end = body.size();
    std::string_view line = body.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) names.emplace_back(line);
    // After a last line without LF this lands past the size and ends the loop.
    start = end + 1;
  }
  return names;
}

}  // namespace tavex
