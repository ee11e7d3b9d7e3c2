#pragma once

#include <string>
#include <string_view>

namespace irx::text {

// The table holds GBK bytes (code page 936); screens, terminals and reports speak Unicode.
// These convert at that edge. Bytes that are no GBK become U+FFFD; characters GBK cannot hold
// become "?". U+2126 OHM SIGN is taken as the Greek capital omega, which GBK holds as A6 B8.
std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);

}  // namespace irx::text
