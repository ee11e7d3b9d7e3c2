// Arguments for a command's run function as main() hands them over.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace irx::test {

class Args {
  public:
    Args(std::initializer_list<std::string> args) : strings_(args) { point(); }
    explicit Args(std::vector<std::string> args) : strings_(std::move(args)) { point(); }

    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    std::span<char* const> span() const { return pointers_; }

  private:
    void point() {
        for (std::string& s : strings_)
            pointers_.push_back(s.data());
    }

    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

}  // namespace irx::test
