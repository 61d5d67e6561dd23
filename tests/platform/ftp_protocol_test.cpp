/*
 * Pins down the text side of FTP without a connection: parsing a typed host, building addresses
 * from it, and reading the replies to PWD and name-list requests. ParseFtpHost returns an error
 * text, empty on success, and fills the FtpHost that FtpUrl later takes.
 */
#include "platform/ftp_protocol.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(FtpProtocol, HostTexts) {
  const struct {
    const char* text;
    const char* name;
    int port;
  } good[] = {{"ftp.tavex.example", "ftp.tavex.example", 21},
              {"127.0.0.1:2121", "127.0.0.1", 2121},
              {"192.0.2.21", "192.0.2.21", 21},
              {"[::1]", "[::1]", 21},
              {"[::1]:990", "[::1]", 990},
              {"h:65535", "h", 65535}};
  for (const auto& c : good) {
    FtpHost host;
    EXPECT_EQ(ParseFtpHost(c.text, host), "") << c.text;
    EXPECT_EQ(host.name, c.name) << c.text;
    EXPECT_EQ(host.port, c.port) << c.text;
  }
  // Nothing that could carry a log-on, a path or a second command gets through.
  for (const char* bad :
       {"", "user@host", "host/pub", "host?x", "host#x", "ho st", "host\r\nQUIT", "host:", "host:0",
        "host:65536", "host:21x", "h:1:2", ":21", "[::1", "[::1]x", "[]:21", "back\\slash"}) {
    // The host starts with a recognisable name, so a parser that stores part of a rejected text
    // before failing is caught.
    FtpHost host{"kept", 7};
    EXPECT_NE(ParseFtpHost(bad, host), "") << bad;
    EXPECT_EQ(host.name, "kept") << bad;
  }
}

TEST(FtpProtocol, AddressesOfFoldersAndFiles) {
  const FtpHost host{"127.0.0.1", 2121};
  EXPECT_EQ(FtpUrl(host, ""), "ftp://127.0.0.1:2121/");
  // One slash ends the host part and the folder's own leading slash follows it, hence the double
  // slash. Without it "pub/stats" gives a different address, relative to the log-on folder. A
  // closing slash is added only if the folder lacks one.
  EXPECT_EQ(FtpUrl(host, "/pub/stats"), "ftp://127.0.0.1:2121//pub/stats/");
  EXPECT_EQ(FtpUrl(host, "/pub/stats/"), "ftp://127.0.0.1:2121//pub/stats/");
  EXPECT_EQ(FtpUrl(host, "pub/stats"), "ftp://127.0.0.1:2121/pub/stats/");
  EXPECT_EQ(FtpUrl(host, "/ftp/pub/stats", "wk01.01"),
            "ftp://127.0.0.1:2121//ftp/pub/stats/wk01.01");
  EXPECT_EQ(FtpUrl(host, "", "wk01.01"), "ftp://127.0.0.1:2121/wk01.01");
  // Names are encoded whole: a "/" or "?" in a file name stays in the name.
  EXPECT_EQ(FtpUrl(host, "/my stats", "a#b?c/d.01"),
            "ftp://127.0.0.1:2121//my%20stats/a%23b%3Fc%2Fd.01");
  // Encoding CR and LF as %0D%0A keeps a file name from breaking into a second command line.
  EXPECT_EQ(FtpUrl(host, "/pub", "x\r\nDELE y"), "ftp://127.0.0.1:2121//pub/x%0D%0ADELE%20y");
}

TEST(FtpProtocol, PwdReplies) {
  EXPECT_EQ(ParsePwdReply("257 \"/pub/stats\" is the current directory.\r\n"), "/pub/stats");
  // Inside the quoted path a doubled quote stands for one quote, so the path ends at the first
  // quote that isn't doubled.
  EXPECT_EQ(ParsePwdReply("257 \"/a \"\"quoted\"\" dir\" created"), "/a \"quoted\" dir");
  EXPECT_EQ(ParsePwdReply("257 \"/\""), "/");
  EXPECT_EQ(ParsePwdReply("250 \"/pub/stats\" is the current directory."), std::nullopt);
  EXPECT_EQ(ParsePwdReply("257 no quotes"), std::nullopt);
  EXPECT_EQ(ParsePwdReply("257 \"unterminated"), std::nullopt);
}

TEST(FtpProtocol, NameLists) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(SplitNameList("wk01.01\r\nwk02.01\r\n"), (Names{"wk01.01", "wk02.01"}));
  EXPECT_EQ(SplitNameList("a\nb"), (Names{"a", "b"}));
  // Empty lines yield no names, while a blank inside a line belongs to the name.
  EXPECT_EQ(SplitNameList("a\r\n\r\n\nb c\r\n"), (Names{"a", "b c"}));
  EXPECT_EQ(SplitNameList(""), Names{});
}

}  // namespace
}  // namespace tavex
