#pragma once

#include <string>

namespace irx::cli {

// A device node's type and permission bits, owner and group as `ls -l` shows them, e.g.
// "crw-------+ root root" ('+' when an access control list adds users); empty when the node
// cannot be looked at.
std::string nodeAccessText(const std::string& path);

}  // namespace irx::cli
